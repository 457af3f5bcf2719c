#pragma once

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace strandelia {

// The ICU functions text comparison uses, named as in ICU's C interface, from the library loaded
// at their first use: a run that compares no names beyond plain ones, such as --version or a
// batch start on a map of ASCII names, never maps ICU and its data.
struct IcuLibrary {
  // clang-format off
#define STRANDELIA_ICU_FUNCTIONS(F) \
  F(u_charType) \
  F(u_strFoldCase) \
  F(u_strFromUTF8WithSub) \
  F(u_strToUTF8) \
  F(ucol_getSortKey) \
  F(ucol_open) \
  F(ucol_setStrength) \
  F(uloc_getDefault) \
  F(uloc_getVariant)
  // clang-format on
#define STRANDELIA_ICU_POINTER(name) decltype(&::name) name;
  STRANDELIA_ICU_FUNCTIONS(STRANDELIA_ICU_POINTER)
#undef STRANDELIA_ICU_POINTER
};

// The library, loaded once; null when it cannot be, after a warning (base/Warnings.h) that names
// the problem: names are then compared by their bytes, A to Z ignoring case.
const IcuLibrary* Icu();

}  // namespace strandelia
