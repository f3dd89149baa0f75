/*
 * Reads the passport's HTML template and stylesheet from a folder and falls back, file by file, to
 * the built-in copies compiled into resources. ForEachPlaceholder finds each "{{name}}" span, and
 * both Problem, which checks names against the fixed list, and Fill, which splices in values, are
 * built on it. Load caps each file's size, decodes the HTML as UTF-8 and validates it before
 * accepting it, while the stylesheet is accepted as soon as it is read. Reasons from both files
 * are joined into one message on the result.
 */
#include "passport/PassportTemplate.h"

#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// A template is a few kilobytes; a logo belongs beside it, not in it.
constexpr qint64 kLargestTemplate = 1 << 20;

const QString kOpen = QStringLiteral("{{");
const QString kClose = QStringLiteral("}}");

}  // namespace

// The resources live in this static library; registering them here keeps the linker from
// dropping them.
static void InitTemplateResources() {
    Q_INIT_RESOURCE(template);
}

namespace {

QByteArray ReadResource(const QString& name) {
    // The static local registers the resources once, before the first read.
    static const bool registered = (InitTemplateResources(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/passport/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Walks the placeholders: f(name, from, to) for each "{{name}}" spanning [from, to); returns
// false at a "{{" without its "}}".
bool ForEachPlaceholder(const QString& html,
                        const std::function<void(const QString&, qsizetype, qsizetype)>& f) {
    qsizetype from = 0;
    while ((from = html.indexOf(kOpen, from)) >= 0) {
        // The closing search starts after the opening braces, so "a{{ x }}b" gives from 1, close
        // 6, name "x" after trimming, and the span [1, 8).
        const qsizetype close = html.indexOf(kClose, from + kOpen.size());
        // Placeholders before an unclosed "{{" have already been passed to f.
        if (close < 0) return false;
        f(html.mid(from + kOpen.size(), close - from - kOpen.size()).trimmed(), from,
          close + kClose.size());
        // Scanning resumes after the closing braces, so "{{a{{b}}" yields a single name, "a{{b".
        from = close + kClose.size();
    }
    return true;
}

}  // namespace

namespace PassportTemplate {

QString FolderName() {
    return QStringLiteral("passport");
}

TPassportTemplate BuiltIn() {
    return {QString::fromUtf8(ReadResource(QStringLiteral("passport.html"))),
            ReadResource(QStringLiteral("passport.css")),
            {}};
}

const QStringList& Placeholders() {
    static const QStringList names = {
        QStringLiteral("title"),     QStringLiteral("object"),      QStringLiteral("systemId"),
        QStringLiteral("file"),      QStringLiteral("date"),        QStringLiteral("version"),
        QStringLiteral("status"),    QStringLiteral("fields"),      QStringLiteral("signoff"),
        QStringLiteral("plan"),      QStringLiteral("phaseScheme"), QStringLiteral("controllers"),
        QStringLiteral("directions"),
        QStringLiteral("conflicts"), QStringLiteral("phases"),      QStringLiteral("cycles"),
        QStringLiteral("plans"),     QStringLiteral("findings"),    QStringLiteral("images")};
    return names;
}

QString Problem(const QString& html) {
    QString unknown;
    int count = 0;
    const bool closed = ForEachPlaceholder(html, [&](const QString& name, qsizetype, qsizetype) {
        ++count;
        // Only the first unknown name is kept for the message, but every placeholder is still
        // counted.
        if (unknown.isEmpty() && !Placeholders().contains(name)) unknown = name;
    });
    // An unclosed "{{" is reported first, then an unknown name, then the absence of any
    // placeholder.
    if (!closed) return QStringLiteral("«{{» без «}}»");
    if (!unknown.isEmpty()) return QStringLiteral("неизвестная подстановка {{%1}}").arg(unknown);
    if (count == 0) return QStringLiteral("нет ни одной подстановки");
    return {};
}

QString Fill(const QString& html, const std::function<QString(const QString&)>& value) {
    QString filled;
    qsizetype done = 0;
    // The false return is ignored here; text from an unclosed "{{" onward is copied unchanged by
    // the final append.
    ForEachPlaceholder(html, [&](const QString& name, qsizetype from, qsizetype to) {
        filled += QStringView(html).mid(done, from - done);
        filled += value(name);
        done = to;
    });
    return filled += QStringView(html).mid(done);
}

TPassportTemplate Load(const QString& folder) {
    TPassportTemplate builtIn = BuiltIn();
    const QDir dir(folder);
    const auto read = [&](const QString& name, QByteArray& bytes) -> QString {
        try {
            // Any read failure, including a file over 1 MiB, becomes the message text instead of
            // an exception.
            bytes = FileReader::ReadFile(dir.filePath(name), kLargestTemplate);
            return {};
        } catch (const Exception& e) {
            return e.Message();
        }
    };
    QByteArray html;
    QByteArray css;
    QString problem = read(QStringLiteral("passport.html"), html);
    QString text;
    if (problem.isEmpty()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(html);
        // Problem runs only on text that decoded without error.
        problem = utf8.hasError() ? QStringLiteral("текст не в кодировке UTF-8") : Problem(text);
        if (!problem.isEmpty())
            problem = QStringLiteral("%1: %2").arg(
                QDir::toNativeSeparators(dir.filePath(QStringLiteral("passport.html"))), problem);
    }
    // The stylesheet is read even when the HTML failed, so a good stylesheet is still paired with
    // the built-in HTML.
    const QString cssProblem = read(QStringLiteral("passport.css"), css);
    TPassportTemplate chosen{problem.isEmpty() ? text : builtIn.Html,
                             cssProblem.isEmpty() ? css : builtIn.Stylesheet,
                             {}};
    QStringList problems;
    if (!problem.isEmpty()) problems << problem;
    if (!cssProblem.isEmpty()) problems << cssProblem;
    if (!problems.isEmpty())
        chosen.Problem = QStringLiteral("Шаблон паспорта не использован (%1); взят встроенный.")
                             .arg(problems.join(QStringLiteral("; ")));
    return chosen;
}

}  // namespace PassportTemplate
