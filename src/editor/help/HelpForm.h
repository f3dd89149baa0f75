#pragma once

#include "editor/help/HelpGuide.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

// "Справка": the guide's contents, index and search beside the topic shown.
class THelpForm : public QWidget {
    Q_OBJECT

public:
    THelpForm(const QString& guideFolder, QWidget* parent = nullptr);

    // Shows the topic (a file of the guide folder) and brings the window up.
    void ShowTopic(const QString& topic);
    // The file name of the topic shown.
    QString CurrentTopic() const;
    QTextBrowser* Browser() const { return browser_; }
    const THelpGuide& Guide() const { return guide_; }

private:
    QWidget* CreateContents();
    QWidget* CreateIndex();
    QWidget* CreateSearch();
    void FillIndex(const QString& filter);
    void RunSearch();
    void OpenEntry(const QString& topic, const QString& highlight = QString());
    void FollowLink(const QUrl& link);
    void MarkInContents(const QString& topic);

    THelpGuide guide_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};
