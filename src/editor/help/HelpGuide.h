#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A line of the guide's contents or of its index: a title and the topic file it opens.
struct THelpEntry {
    int Level = 0;  // nesting in the contents, from 0
    QString Title;
    QString File;
};

// The guide as the build leaves it in the program folder: Markdown topics and a contents
// topic whose nested list of links is the table of contents.
class THelpGuide {
public:
    explicit THelpGuide(const QString& folder) : folder_(folder) {}

    const QString& Folder() const { return folder_; }
    QString PathOf(const QString& topic) const;
    bool Exists(const QString& topic) const;

    // The links of the contents topic, in order.
    QList<THelpEntry> Contents() const;
    // Every topic file of the folder.
    QStringList Topics() const;
    // The headings of every topic, sorted by title.
    QList<THelpEntry> Index() const;
    // The topics holding every word of the query, the most hits first.
    QList<THelpEntry> Search(const QString& query) const;

private:
    QString Text(const QString& topic) const;
    QString TitleOf(const QString& topic) const;

    QString folder_;
};
