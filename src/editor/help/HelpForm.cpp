/*
 * A help window: three tabs (a contents tree, a keyword index and a full-text search) beside a
 * browser that shows topics read as Markdown from the guide folder. Items in every tab carry their
 * topic's file name under kTopicRole, and each way of choosing one ends in OpenEntry. OpenEntry
 * loads the file at guide_.PathOf, marks the topic in the contents tree and, for a search, looks
 * for the first searched word. Links clicked inside a topic come back through FollowLink, which
 * keeps local .md links in this window and hands the rest to the desktop.
 */
#include "editor/help/HelpForm.h"

#include "controls/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The splitter gives 260 pixels of this width to the tabs and the other 640 to the browser.
const QSize kDefaultSize(900, 620);
constexpr int kTopicRole = Qt::UserRole;

QListWidgetItem* EntryItem(const THelpEntry& entry) {
    auto* item = new QListWidgetItem(entry.Title);
    // The title is what the list shows; the file under kTopicRole is what OpenEntry is given.
    item->setData(kTopicRole, entry.File);
    return item;
}

// A line edit, with a button beside it when given, above a list.
QWidget* ListPage(QLineEdit* edit, QListWidget* list, QPushButton* button = nullptr) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    if (button) row->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(list);
    return page;
}

// A click chooses an item as Enter does.
template <class View, class Slot>
void OnChoice(View* view, QObject* context, Slot slot) {
    QObject::connect(view, &View::itemClicked, context, slot);
    QObject::connect(view, &View::itemActivated, context, slot);
}

}  // namespace

THelpForm::THelpForm(const QString& guideFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), guide_(guideFolder) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Справка"));
    tabs_ = new QTabWidget;
    tabs_->addTab(CreateContents(), QStringLiteral("Содержание"));
    tabs_->addTab(CreateIndex(), QStringLiteral("Указатель"));
    tabs_->addTab(CreateSearch(), QStringLiteral("Поиск"));
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("tbTopic"));
    // Links between topics are opened here, so that each is read as Markdown; others go to the
    // desktop.
    browser_->setOpenLinks(false);
    // With setOpenLinks(false), anchorClicked is how a clicked link reaches FollowLink.
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpForm::FollowLink);
    browser_->setSearchPaths({guideFolder});
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Stretch goes to the browser, so resizing the window widens the topic and not the tabs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, kDefaultSize.width() - 260});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(kDefaultSize);
}

QWidget* THelpForm::CreateContents() {
    contents_ = new QTreeWidget;
    contents_->setObjectName(QStringLiteral("tvContents"));
    contents_->setHeaderHidden(true);
    QList<QTreeWidgetItem*> parents;
    for (const THelpEntry& entry : guide_.Contents()) {
        // parents holds the chain of ancestors and is cut to the entry's level: levels 0, 1, 1, 0
        // give A at the top, B and C under A, and D at the top again. A level more than one deeper
        // than the last only nests one step.
        parents.resize(std::min<qsizetype>(entry.Level, parents.size()));
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(contents_)
                                       : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.Title);
        item->setData(0, kTopicRole, entry.File);
        parents.append(item);
    }
    contents_->expandAll();
    OnChoice(contents_, this,
             [this](QTreeWidgetItem* item) { OpenEntry(item->data(0, kTopicRole).toString()); });
    return contents_;
}

QWidget* THelpForm::CreateIndex() {
    indexFilter_ = new QLineEdit;
    indexFilter_->setObjectName(QStringLiteral("edIndex"));
    indexFilter_->setPlaceholderText(QStringLiteral("Ключевое слово"));
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("lbIndex"));
    // An empty filter matches every title, so the index starts out full.
    FillIndex(QString());
    connect(indexFilter_, &QLineEdit::textChanged, this, &THelpForm::FillIndex);
    OnChoice(index_, this,
             [this](QListWidgetItem* item) { OpenEntry(item->data(kTopicRole).toString()); });
    return ListPage(indexFilter_, index_);
}

QWidget* THelpForm::CreateSearch() {
    searchText_ = new QLineEdit;
    searchText_->setObjectName(QStringLiteral("edSearch"));
    searchText_->setPlaceholderText(QStringLiteral("Слова для поиска"));
    auto* find = new QPushButton(QStringLiteral("Найти"));
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("lbResults"));
    connect(searchText_, &QLineEdit::returnPressed, this, &THelpForm::RunSearch);
    connect(find, &QPushButton::clicked, this, &THelpForm::RunSearch);
    OnChoice(results_, this, [this](QListWidgetItem* item) {
        // simplified() collapses runs of spaces, so section() in OpenEntry reads the first word
        // cleanly.
        OpenEntry(item->data(kTopicRole).toString(), searchText_->text().simplified());
    });
    return ListPage(searchText_, results_, find);
}

void THelpForm::FillIndex(const QString& filter) {
    index_->clear();
    for (const THelpEntry& entry : guide_.Index())
        if (entry.Title.startsWith(filter, Qt::CaseInsensitive)) index_->addItem(EntryItem(entry));
}

void THelpForm::RunSearch() {
    results_->clear();
    for (const THelpEntry& entry : guide_.Search(searchText_->text()))
        results_->addItem(EntryItem(entry));
    // The placeholder item has no topic data, so choosing it gives an empty topic, which OpenEntry
    // ignores.
    if (results_->count() == 0) results_->addItem(QStringLiteral("Ничего не найдено"));
}

void THelpForm::OpenEntry(const QString& topic, const QString& highlight) {
    if (topic.isEmpty()) return;
    browser_->setSource(QUrl::fromLocalFile(guide_.PathOf(topic)), QTextDocument::MarkdownResource);
    MarkInContents(topic);
    // Only the first word is searched: "green street" looks for "green", and find selects the next
    // match from the browser's cursor.
    if (!highlight.isEmpty()) browser_->find(highlight.section(QLatin1Char(' '), 0, 0));
}

void THelpForm::FollowLink(const QUrl& link) {
    // Links are resolved against the shown topic, but only the target's file name is passed on, so
    // topics are found by file name through guide_.PathOf.
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile() && target.fileName().endsWith(QStringLiteral(".md")))
        OpenEntry(target.fileName());
    else
        QDesktopServices::openUrl(link);
}

void THelpForm::MarkInContents(const QString& topic) {
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // The first item with this topic becomes current; when none matches, the selection is
        // cleared instead.
        if ((*it)->data(0, kTopicRole).toString() != topic) continue;
        contents_->setCurrentItem(*it);
        return;
    }
    contents_->clearSelection();
}

void THelpForm::ShowTopic(const QString& topic) {
    OpenEntry(topic);
    // The window appears over the active window, or over its parent when no window is active.
    WindowPlacement::ShowOver(
        this, QApplication::activeWindow() ? QApplication::activeWindow() : parentWidget());
}

QString THelpForm::CurrentTopic() const {
    // With no topic shown, the source is empty and so is the returned name.
    return QFileInfo(browser_->source().toLocalFile()).fileName();
}
