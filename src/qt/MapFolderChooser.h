#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace strandelia {

// Asks for a map folder with the desktop's folder chooser, starting at the last folder chosen,
// with the recent maps among its places. A folder that holds no map is refused with the reason,
// and the question is asked again. The folder chosen is remembered for the next time; none when
// the user gives up.
std::optional<QString> ChooseMapFolder(QWidget* parent = nullptr,
                                       const std::vector<std::string>& recent = {});

}  // namespace strandelia
