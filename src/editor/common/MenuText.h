#pragma once

#include <QString>

namespace MenuText {

// A text shown as it is in a menu item, where "&" would otherwise mark a mnemonic.
inline QString Escaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace MenuText
