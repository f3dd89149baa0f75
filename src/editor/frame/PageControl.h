#pragma once

#include <QList>
#include <QWidget>

// The page area: pages laid one over the other, all of the same size, of which only the
// active one is shown. Pages have no tabs; the page buttons choose them.
class TPageControl : public QWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Room for this many pages, each put in its place when it is made (SetPage); the first is
    // the one shown.
    void SetPageCount(int count);
    void SetPage(int index, QWidget* page);
    int PageCount() const { return int(pages_.size()); }
    // None where the page is not made yet.
    QWidget* Page(int index) const { return pages_.value(index); }
    int ActivePageIndex() const { return active_; }
    void SetActivePage(int index);

signals:
    // The page area changed its size (the pages with it).
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> pages_;
    int active_ = -1;
};
