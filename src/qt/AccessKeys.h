#pragma once

#include <QStringList>

namespace strandelia {

// Gives every caption of one menu an access key: a caption that has one keeps it ("E&xit"), the
// others get their first letter or digit that no caption before them uses ("&File", "&Search",
// "S&ave"). Captions are in Qt's form, with "&&" for a literal "&".
QStringList WithAccessKeys(const QStringList& captions);

}  // namespace strandelia
