/*
 * Removes characters that XML 1.0 does not allow. Clean works on UTF-16 text, keeps valid
 * surrogate pairs and replaces lone surrogates. CleanUtf8 works on the encoded bytes and removes
 * only control bytes and the encodings of U+FFFE and U+FFFF.
 */
#include "platform/XmlText.h"

namespace XmlText {

namespace {

bool IsXmlChar(char32_t c) {
    // The characters XML 1.0 allows: tab, line feed, carriage return and the listed ranges.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

QString Clean(QStringView text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole; its code point lies above 0xFFFF and is always allowed.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            clean += text[++i];
        } else if (c.isSurrogate()) {
            // A lone surrogate becomes U+FFFD, while any other disallowed character, such as
            // U+0001 or U+FFFE, is dropped.
            clean += QChar::ReplacementCharacter;
        } else if (IsXmlChar(c.unicode())) {
            clean += c;
        }
    }
    return clean;
}

QByteArray CleanUtf8(const QByteArray& document) {
    QByteArray clean;
    clean.reserve(document.size());
    for (qsizetype i = 0; i < document.size(); ++i) {
        const auto byte = static_cast<unsigned char>(document[i]);
        // In UTF-8 a byte below 0x20 is always that control character itself.
        if (byte < 0x20 && !IsXmlChar(byte)) continue;
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF.
        if (byte == 0xEF && i + 2 < document.size() &&
            static_cast<unsigned char>(document[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(document[i + 2]) & 0xFE) == 0xBE) {
            // Together with the loop's ++i this skips all three bytes.
            i += 2;
            continue;
        }
        clean += char(byte);
    }
    return clean;
}

}  // namespace XmlText
