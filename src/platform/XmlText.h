#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// What XML 1.0 can hold: a project's names may carry control characters (typed, pasted or read
// from a file), and one of them makes a whole document unreadable.
namespace XmlText {

// The text without the characters XML cannot hold: control characters other than tab, line
// feed and carriage return, U+FFFE and U+FFFF are dropped, an unpaired surrogate becomes U+FFFD.
QString Clean(QStringView text);

// The same for a UTF-8 document written by a writer that does not clean its texts itself: the
// control bytes and the encodings of U+FFFE and U+FFFF are dropped.
QByteArray CleanUtf8(const QByteArray& document);

}  // namespace XmlText
