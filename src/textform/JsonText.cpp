#include "textform/JsonText.h"

#include "platform/QuotedValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace JsonText {

QString ParseErrorReason(QJsonParseError::ParseError error) {
    switch (error) {
        case QJsonParseError::NoError:
            return QString();
        case QJsonParseError::UnterminatedObject:
            return QStringLiteral("объект не закрыт или между полями нет запятой");
        case QJsonParseError::MissingNameSeparator:
            return QStringLiteral("после имени поля нет двоеточия");
        case QJsonParseError::UnterminatedArray:
            return QStringLiteral("массив не закрыт или между элементами нет запятой");
        case QJsonParseError::MissingValueSeparator:
            return QStringLiteral("между значениями нет запятой");
        case QJsonParseError::IllegalValue:
            return QStringLiteral("недопустимое значение");
        case QJsonParseError::TerminationByNumber:
            return QStringLiteral("текст обрывается на числе");
        case QJsonParseError::IllegalNumber:
            return QStringLiteral("недопустимое число");
        case QJsonParseError::IllegalEscapeSequence:
            return QStringLiteral("недопустимая последовательность после «\\»");
        case QJsonParseError::IllegalUTF8String:
            return QStringLiteral("строка не в кодировке UTF-8");
        case QJsonParseError::UnterminatedString:
            return QStringLiteral("строка не закрыта");
        case QJsonParseError::MissingObject:
            return QStringLiteral("ожидается объект");
        case QJsonParseError::DeepNesting:
            return QStringLiteral("слишком глубокая вложенность");
        case QJsonParseError::DocumentTooLarge:
            return QStringLiteral("текст слишком велик");
        case QJsonParseError::GarbageAtEnd:
            return QStringLiteral("лишний текст после конца документа");
    }
    return QStringLiteral("ошибка %1").arg(int(error));
}

namespace {

// One open object or array of the document, with the key or index it is at now.
struct TLevel {
    bool object;
    std::string_view key;  // the object's key being read, as its bytes without escapes
    qsizetype index = 0;   // the array's element being read
    std::vector<std::string_view> keys;
    std::unordered_set<std::string_view> keySet;  // for objects of many keys
};

// Past this many keys an object's keys are looked up in a set, not one by one: a hostile
// object of a million keys must not take a million squared comparisons.
constexpr size_t kListedKeys = 32;

class TScanner {
public:
    explicit TScanner(QByteArrayView text) : text_(text.data(), size_t(text.size())) {}

    std::optional<QString> Run() {
        bool expectKey = false;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            switch (c) {
                case '{':
                    levels_.push_back({true, {}, 0, {}, {}});
                    expectKey = true;
                    ++at_;
                    break;
                case '[':
                    levels_.push_back({false, {}, 0, {}, {}});
                    ++at_;
                    break;
                case '}':
                case ']':
                    levels_.pop_back();
                    expectKey = false;
                    ++at_;
                    break;
                case ',':
                    if (!levels_.empty() && levels_.back().object)
                        expectKey = true;
                    else if (!levels_.empty())
                        ++levels_.back().index;
                    ++at_;
                    break;
                case '"': {
                    const std::string_view token = String();
                    if (expectKey) {
                        expectKey = false;
                        if (Repeated(Key(token))) return Path();
                    }
                    break;
                }
                default:
                    ++at_;  // ':', blanks and the letters of numbers and literals
            }
        }
        return std::nullopt;
    }

private:
    // The string token at `at_` with its quotes, `at_` then after it.
    std::string_view String() {
        const size_t begin = at_++;
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        ++at_;
        return text_.substr(begin, std::min(at_, text_.size()) - begin);
    }

    // A key as its bytes: "a" and "\u0061" are the same key.
    std::string_view Key(std::string_view token) {
        if (token.find('\\') == std::string_view::npos) return token.substr(1, token.size() - 2);
        const QByteArray wrapped = '[' + QByteArray(token.data(), qsizetype(token.size())) + ']';
        decoded_.push_back(QJsonDocument::fromJson(wrapped).array().at(0).toString().toUtf8());
        return std::string_view(decoded_.back().constData(), size_t(decoded_.back().size()));
    }

    bool Repeated(std::string_view key) {
        TLevel& level = levels_.back();
        level.key = key;
        if (level.keys.size() < kListedKeys) {
            if (std::find(level.keys.begin(), level.keys.end(), key) != level.keys.end())
                return true;
            level.keys.push_back(key);
            if (level.keys.size() == kListedKeys)
                level.keySet.insert(level.keys.begin(), level.keys.end());
            return false;
        }
        return !level.keySet.insert(key).second;
    }

    // Where the key just read stands, as TJsonNode names places.
    QString Path() const {
        QString path;
        for (const TLevel& level : levels_) {
            if (!level.object) {
                path += QStringLiteral("[%1]").arg(level.index);
                continue;
            }
            if (!path.isEmpty()) path += QLatin1Char('.');
            path +=
                QuotedValue::Cut(QString::fromUtf8(level.key.data(), qsizetype(level.key.size())));
        }
        return path;
    }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<TLevel> levels_;
    // Keys written with escapes, decoded; a deque keeps each where it is for the views on it.
    std::deque<QByteArray> decoded_;
};

}  // namespace

std::optional<QString> RepeatedKey(QByteArrayView text) {
    return TScanner(text).Run();
}

}  // namespace JsonText
