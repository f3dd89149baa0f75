#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

// The arguments and options of the tool's commands, checked in one place before a command runs:
// every option a command takes is declared here with what its value must be, so an unknown
// option, a value out of range or an option that does nothing in its company is a usage error
// (exit status 2), never ignored or wrapped around.
namespace CliOptions {

enum class TValueKind {
    FileName,  // not empty
    Word,      // not empty; with `choices`, one of them
    Number,    // a whole number from `min` to `max`, decimal or 0x…
    Date,      // exactly YYYY-MM-DD, a real date
    Switch,    // no value at all
};

struct TOption {
    QStringList names;  // "o" is "-o", "output" is "--output"; the first is its key
    TValueKind kind = TValueKind::FileName;
    bool required = false;
    qint64 min = 0;
    qint64 max = 0;
    QStringList choices;
    QStringList needs;     // options without which this one does nothing
    QStringList excludes;  // options beside which this one does nothing

    TOption& Required() { return required = true, *this; }
    TOption& Needs(const QString& other) { return needs << other, *this; }
    TOption& Excludes(const QString& other) { return excludes << other, *this; }
};

// The kinds of option, to declare a command's options as a list of these.
TOption FileOption(const QStringList& names);
TOption WordOption(const QString& name, const QStringList& choices = {});
TOption NumberOption(const QString& name, qint64 min, qint64 max);
TOption DateOption(const QString& name);
TOption SwitchOption(const QString& name);

// How many arguments a command takes: from `min` to `max`.
struct TArgumentCount {
    int min;
    int max;
};
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// A command's arguments and option values, or the usage error that keeps it from running.
struct TParsed {
    QStringList args;
    QMap<QString, QString> options;  // by the option's key; empty for a switch
    QString error;
};

// "--name VALUE", "--name=VALUE", "-o VALUE", switches without a value, "--" before arguments
// that begin with "-". An option given twice is refused: which one counts would be a guess.
TParsed Parse(const QString& command, TArgumentCount count, const std::vector<TOption>& options,
              const QStringList& arguments);

// A whole number as the options take it: decimal digits, or "0x" and hexadecimal digits;
// nothing else (no sign, no spaces), and no more than fits in 63 bits.
std::optional<qint64> ParseNumber(const QString& text);

// "-o" or "--name".
QString OptionName(const QString& key);

}  // namespace CliOptions
