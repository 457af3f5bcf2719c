#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

namespace strandelia {

// The cairo functions the figures use, named without their prefix (cairo_create as create), from
// the library loaded at their first use: a run that writes no PNG or PDF never maps cairo and the
// libraries it brings.
struct CairoLibrary {
  // clang-format off
#define STRANDELIA_CAIRO_FUNCTIONS(F) \
  F(create) \
  F(destroy) \
  F(fill) \
  F(image_surface_create) \
  F(line_to) \
  F(move_to) \
  F(paint) \
  F(pdf_surface_create_for_stream) \
  F(rectangle) \
  F(select_font_face) \
  F(set_antialias) \
  F(set_font_size) \
  F(set_line_width) \
  F(set_source_rgb) \
  F(show_text) \
  F(status) \
  F(status_to_string) \
  F(stroke) \
  F(surface_destroy) \
  F(surface_finish) \
  F(surface_flush) \
  F(surface_status) \
  F(surface_write_to_png_stream) \
  F(text_extents)
  // clang-format on
#define STRANDELIA_CAIRO_POINTER(name) decltype(&::cairo_##name) name;
  STRANDELIA_CAIRO_FUNCTIONS(STRANDELIA_CAIRO_POINTER)
#undef STRANDELIA_CAIRO_POINTER
};

// The library, loaded once; throws UserError naming it when it cannot be.
const CairoLibrary& Cairo();

}  // namespace strandelia
