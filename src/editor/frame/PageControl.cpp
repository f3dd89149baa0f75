#include "editor/frame/PageControl.h"

TPageControl::TPageControl(QWidget* parent) : QWidget(parent) {}

void TPageControl::SetPageCount(int count) {
    pages_.resize(count, nullptr);
    active_ = count > 0 ? 0 : -1;
}

void TPageControl::SetPage(int index, QWidget* page) {
    page->setParent(this);
    page->setGeometry(rect());
    page->setVisible(index == active_);
    pages_[index] = page;
}

void TPageControl::SetActivePage(int index) {
    if (index < 0 || index >= pages_.size() || !pages_[index] || index == active_) return;
    QWidget* previous = Page(active_);
    active_ = index;
    pages_[index]->show();
    if (previous) previous->hide();
}

// Hidden pages keep the size of the area too, so that a grid fitted on a hidden page fits.
void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* page : pages_)
        if (page) page->setGeometry(rect());
    emit Resized();
}
