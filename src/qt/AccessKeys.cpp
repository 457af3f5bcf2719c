/*
 * Gives access keys in two passes. The first gathers, lowercased, the keys that captions already
 * mark. The second marks, in each unmarked caption, its first letter or digit that is not yet
 * taken. A caption with no free character stays without a key.
 */
#include "qt/AccessKeys.h"

#include <QSet>

namespace strandelia {
namespace {

// Position of the character after the access-key mark; -1 when there is none.
qsizetype MarkedAt(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A single "&" marks the key; an "&&" pair is a literal ampersand, so its second character is
    // skipped.
    if (caption[i + 1] != '&') return i + 1;
    ++i;
  }
  return -1;
}

}  // namespace

QStringList WithAccessKeys(const QStringList& captions) {
  QSet<QChar> used;
  for (const QString& caption : captions) {
    if (const qsizetype at = MarkedAt(caption); at >= 0) used.insert(caption[at].toLower());
  }
  QStringList result = captions;
  for (QString& caption : result) {
    if (MarkedAt(caption) >= 0) continue;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      // Skips an "&&" pair so that neither of its ampersands is taken as a key.
      if (caption[i] == '&') {
        ++i;
        continue;
      }
      const QChar key = caption[i].toLower();
      if (!key.isLetterOrNumber() || used.contains(key)) continue;
      used.insert(key);
      caption.insert(i, '&');
      break;
    }
  }
  return result;
}

}  // namespace strandelia
