#pragma once

#include <QByteArrayView>
#include <QJsonParseError>
#include <QString>
#include <optional>

// What Qt's JSON reader does not say itself: its reasons in the program's language, and a key
// given twice in one object, which it would silently read as the last of them.
namespace JsonText {

// The reason of a parse error, in Russian.
QString ParseErrorReason(QJsonParseError::ParseError error);

// The path of the first key given twice in one object ("settings.name",
// "directions[3].signals[0].row"), in the form the loader names places; nothing when every
// object's keys differ. `text` must be JSON that Qt's reader has taken.
std::optional<QString> RepeatedKey(QByteArrayView text);

}  // namespace JsonText
