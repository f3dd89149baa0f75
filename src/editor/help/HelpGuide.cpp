/*
 * Answers every guide query by rereading the Markdown files in the guide folder, since nothing is
 * cached between calls. Text is the single reader, and a file it cannot open reads as empty, so
 * that file adds no entries and no hits. Contents turns the list lines of the contents topic into
 * leveled entries. Index gathers the headings of every topic and sorts them for the locale. Search
 * ranks topics by how often all the query words occur in them.
 */
#include "editor/help/HelpGuide.h"

#include "editor/help/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// "  - [Title](file.md)": two spaces of indent per level.
const QRegularExpression kContentsLink(
    QStringLiteral(R"(^( *)[-*] \[([^\]]+)\]\(([^)#]+)[^)]*\))"));
// Matches a heading of level one to three. "#### x" and "#x" do not match, and a trailing '\r'
// caught by (.+) is removed by trimmed() in the callers.
const QRegularExpression kHeading(QStringLiteral(R"(^#{1,3} +(.+)$)"));

// The guide writes "ё" where the program's own texts write "е": a search finds both.
QString Folded(QString text) {
    // Both the lower-case and the upper-case letters are replaced, and Search folds the query and
    // the text alike, so either spelling finds the other.
    return text.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
}

}  // namespace

QString THelpGuide::PathOf(const QString& topic) const {
    return QDir(folder_).filePath(topic);
}

bool THelpGuide::Exists(const QString& topic) const {
    return QFile::exists(PathOf(topic));
}

// An unreadable or missing topic gives an empty string, which callers treat like an empty file.
QString THelpGuide::Text(const QString& topic) const {
    QFile file(PathOf(topic));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Only the first line is tried: "# Фазы\n..." gives "Фазы", while a topic that does not open with
// a heading is titled by its file name.
QString THelpGuide::TitleOf(const QString& topic) const {
    const QRegularExpressionMatch match =
        kHeading.match(Text(topic).section(QLatin1Char('\n'), 0, 0));
    return match.hasMatch() ? match.captured(1).trimmed() : topic;
}

QList<THelpEntry> THelpGuide::Contents() const {
    QList<THelpEntry> entries;
    for (const QString& line : Text(HelpTopics::kContentsTopic).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = kContentsLink.match(line);
        // Level is the indent halved, rounded down: four spaces give 2 and three spaces give 1.
        // The file capture stops at '#' or ')', so "(a.md#part)" opens "a.md".
        if (match.hasMatch())
            entries.append(
                {int(match.capturedLength(1) / 2), match.captured(2), match.captured(3)});
    }
    return entries;
}

QStringList THelpGuide::Topics() const {
    // Only regular files are listed, sorted by name, and the contents topic is among them.
    return QDir(folder_).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

QList<THelpEntry> THelpGuide::Index() const {
    QList<THelpEntry> entries;
    for (const QString& topic : Topics()) {
        for (const QString& line : Text(topic).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = kHeading.match(line);
            if (match.hasMatch()) entries.append({0, match.captured(1).trimmed(), topic});
        }
    }
    // Because the sort is stable, equal titles keep the topic-file order.
    std::stable_sort(entries.begin(), entries.end(), [](const THelpEntry& a, const THelpEntry& b) {
        return QString::localeAwareCompare(a.Title, b.Title) < 0;
    });
    return entries;
}

QList<THelpEntry> THelpGuide::Search(const QString& query) const {
    const QStringList words =
        Folded(query).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QPair<int, THelpEntry>> hits;
    for (const QString& topic : Topics()) {
        const QString text = Folded(Text(topic));
        int count = 0;
        for (const QString& word : words) {
            // A word absent from the topic resets the count and drops the topic, so only topics
            // with every word count. Counts of 3 and 2 for two words give 5. An empty query never
            // gives a hit.
            const int n = int(text.count(word, Qt::CaseInsensitive));
            if (n == 0) {
                count = 0;
                break;
            }
            count += n;
        }
        if (count > 0) hits.append({count, THelpEntry{0, TitleOf(topic), topic}});
    }
    // Sorted by descending count; ties keep file-name order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<THelpEntry> entries;
    for (const auto& hit : hits) entries.append(hit.second);
    return entries;
}
