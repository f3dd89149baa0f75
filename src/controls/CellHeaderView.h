#pragma once

#include <QHeaderView>

// The header of an owner-drawn tree: every section a plain cell in the main window's colour
// with its caption centred.
class TCellHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit TCellHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString Caption(int logicalIndex) const;
};
