/*
 * Cut keeps at most kQuotedLength UTF-16 units and appends an ellipsis; Quoted wraps that result
 * in guillemets.
 */
#include "platform/QuotedValue.h"

namespace QuotedValue {

QString Cut(const QString& value) {
    if (value.size() <= kQuotedLength) return value;
    qsizetype length = kQuotedLength;
    // Drops a high surrogate that would be left without its pair.
    if (value.at(length - 1).isHighSurrogate()) --length;
    return value.left(length) + QChar(0x2026);
}

QString Quoted(const QString& value) {
    return QStringLiteral("«%1»").arg(Cut(value));
}

}  // namespace QuotedValue
