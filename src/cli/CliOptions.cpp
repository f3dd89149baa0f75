/*
 * Checks a command's arguments against its declared options. The builder functions make TOption
 * values of each kind, and Parse walks the arguments once. It separates positional arguments from
 * options and checks each value as it meets it, then checks the argument count, empty names and
 * the options' requirements on one another. The first problem found becomes the error and ends the
 * check. Options land in a map keyed by their first name, so both spellings of an option share one
 * entry.
 */
#include "cli/CliOptions.h"

#include "platform/QuotedValue.h"

#include <QDate>
#include <QRegularExpression>

using QuotedValue::Quoted;

namespace CliOptions {

namespace {

// The option of `options` one of whose names is `name`.
const TOption* Find(const std::vector<TOption>& options, const QString& name) {
    // The first option holding the name wins; null when no option has it.
    for (const TOption& option : options)
        if (option.names.contains(name)) return &option;
    return nullptr;
}

// The value of an ASCII digit, hexadecimal letters included; -1 for anything else.
int DigitValue(QChar c) {
    // Letters count in any base here; ParseNumber rejects digits at or above its base, so 'a'
    // fails in decimal.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

QString Key(const TOption& option) {
    // The first name is the key: "--output" is stored under "o" and shown as -o.
    return option.names.first();
}

// "a, b или c".
QString Alternatives(const QStringList& words) {
    // Fewer than two words are simply joined: one word gives itself, none gives empty. work,
    // call1, call2 gives "work, call1 или call2".
    if (words.size() < 2) return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" или ") +
           words.last();
}

// Why the value cannot be taken, or empty when it can.
QString ValueError(const TOption& option, const QString& value) {
    const QString name = OptionName(Key(option));
    switch (option.kind) {
        case TValueKind::FileName:
            return value.isEmpty() ? QStringLiteral("%1: пустое имя файла").arg(name) : QString();
        case TValueKind::Word:
            if (value.isEmpty()) return QStringLiteral("%1: пустое значение").arg(name);
            if (!option.choices.isEmpty() && !option.choices.contains(value))
                return QStringLiteral("%1: ожидается %2, а не %3")
                    .arg(name, Alternatives(option.choices), Quoted(value));
            return QString();
        case TValueKind::Switch:
            return QString();
        case TValueKind::Number: {
            const std::optional<qint64> number = ParseNumber(value);
            // The bounds are inclusive: with 0 and 0xFF, "0x100" parses as 256 and is refused.
            // Text that does not parse gets the same message.
            if (number && *number >= option.min && *number <= option.max) return QString();
            return QStringLiteral("%1: ожидается целое число от %2 до %3, а не %4")
                .arg(name)
                .arg(option.min)
                .arg(option.max)
                .arg(Quoted(value));
        }
        case TValueKind::Date: {
            // QDate's ISO reading also takes a time after the date; a script that passes one
            // means something else than midnight.
            static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
            // The shape check rules out a time or any other extra text; QDate then rejects a date
            // of the right shape that does not exist, such as month 13.
            if (shape.match(value).hasMatch() &&
                QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid())
                return QString();
            return QStringLiteral("%1: ожидается дата ГГГГ-ММ-ДД, а не %2")
                .arg(name, Quoted(value));
        }
    }
    return QString();
}

QString ArgumentCountError(const QString& command, TArgumentCount count, qsizetype given) {
    if (given >= count.min && given <= count.max) return QString();
    // An exact count states the one number; a range says "at least" or "at most", whichever side
    // the given count missed.
    if (count.min == count.max)
        return QStringLiteral("%1: ожидается аргументов: %2, дано: %3")
            .arg(command)
            .arg(count.min)
            .arg(given);
    if (given < count.min)
        return QStringLiteral("%1: ожидается аргументов: не менее %2, дано: %3")
            .arg(command)
            .arg(count.min)
            .arg(given);
    return QStringLiteral("%1: ожидается аргументов: не более %2, дано: %3")
        .arg(command)
        .arg(count.max)
        .arg(given);
}

// What the options given say against each other: one required and missing, one that does
// nothing without another or beside another.
QString CompanyError(const QString& command, const std::vector<TOption>& options,
                     const QMap<QString, QString>& given) {
    // Options are checked in their declared order and the first failure is reported. An absent
    // option is only checked for being required, because needs and excludes apply to given
    // options.
    for (const TOption& option : options) {
        const QString name = OptionName(Key(option));
        if (!given.contains(Key(option))) {
            if (option.required) return QStringLiteral("%1: нужен параметр %2").arg(command, name);
            continue;
        }
        for (const QString& other : option.needs)
            if (!given.contains(other))
                return QStringLiteral("%1: %2 действует только вместе с %3")
                    .arg(command, name, OptionName(other));
        for (const QString& other : option.excludes)
            if (given.contains(other))
                return QStringLiteral("%1: %2 не действует вместе с %3")
                    .arg(command, name, OptionName(other));
    }
    return QString();
}

}  // namespace

TOption FileOption(const QStringList& names) {
    return {names, TValueKind::FileName};
}

TOption WordOption(const QString& name, const QStringList& choices) {
    TOption option{{name}, TValueKind::Word};
    option.choices = choices;
    return option;
}

TOption NumberOption(const QString& name, qint64 min, qint64 max) {
    TOption option{{name}, TValueKind::Number};
    option.min = min;
    option.max = max;
    return option;
}

TOption DateOption(const QString& name) {
    return {{name}, TValueKind::Date};
}

TOption SwitchOption(const QString& name) {
    return {{name}, TValueKind::Switch};
}

QString OptionName(const QString& key) {
    // A one-letter key gets one dash and any longer key two: "o" becomes -o and "json" becomes
    // --json.
    return (key.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + key;
}

std::optional<qint64> ParseNumber(const QString& text) {
    // Accepts only unsigned decimal or 0x hexadecimal, and "0x" alone has no digits and fails.
    // "0x1F" reads 1, then 1*16+15 = 31.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QStringView digits = QStringView(text).mid(hex ? 2 : 0);
    const int base = hex ? 16 : 10;
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= base) return std::nullopt;
        // Refuses before multiplying when value*base+digit would pass the qint64 maximum, so an
        // oversized number fails instead of wrapping.
        if (value > (std::numeric_limits<qint64>::max() - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

TParsed Parse(const QString& command, TArgumentCount count, const std::vector<TOption>& options,
              const QStringList& arguments) {
    TParsed parsed;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-", any text not starting with a dash, and everything after "--" are positional.
        if (optionsEnd || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            parsed.args << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        // "--name=value" gives its value in itself.
        const QString spelt = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = spelt.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? spelt : spelt.left(equals);
        const TOption* option = Find(options, name);
        // The short form must name a one-letter option and the long form a longer one, so -json
        // and --o are both refused. The message quotes the argument up to any '='.
        if (option == nullptr || (argument.startsWith(QLatin1String("--")) != (name.size() > 1))) {
            const qsizetype nameEnd = argument.indexOf(QLatin1Char('='));
            parsed.error = QStringLiteral("у команды %1 нет параметра %2")
                               .arg(command, Quoted(argument.left(nameEnd)));
            return parsed;
        }
        const QString key = Key(*option);
        // Both spellings share one key, so "-o a --output b" is refused as given twice.
        if (parsed.options.contains(key)) {
            parsed.error =
                QStringLiteral("%1: параметр %2 задан дважды").arg(command, OptionName(key));
            return parsed;
        }
        QString value;
        if (option->kind == TValueKind::Switch) {
            if (equals >= 0) {
                parsed.error =
                    QStringLiteral("%1: %2 не принимает значения").arg(command, OptionName(key));
                return parsed;
            }
        } else if (equals >= 0) {
            value = spelt.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument even when it starts with a dash, so "-o -x" takes "-x" as
            // the file name.
            value = arguments[++i];
        } else {
            parsed.error = QStringLiteral("%1: после %2 нужно значение").arg(command, argument);
            return parsed;
        }
        parsed.error = ValueError(*option, value);
        if (!parsed.error.isEmpty()) return parsed;
        parsed.options.insert(key, value);
    }
    // After the loop come the count, then empty positional arguments, then CompanyError, each
    // checked only when nothing failed before.
    parsed.error = ArgumentCountError(command, count, parsed.args.size());
    if (parsed.error.isEmpty() && parsed.args.contains(QString()))
        parsed.error = QStringLiteral("%1: пустое имя файла").arg(command);
    if (parsed.error.isEmpty()) parsed.error = CompanyError(command, options, parsed.options);
    return parsed;
}

}  // namespace CliOptions
