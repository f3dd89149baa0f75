#pragma once

#include <QFont>
#include <QIcon>
#include <QProxyStyle>
#include <QSize>

class QMenu;
class TImageList;

// One menu item as the owner-drawn look sees it.
struct TMenuItemLook {
    QString caption;
    QString shortcut;
    QIcon image;      // null: the item has no image
    QSize imageSize;  // the size of the menu's image list; empty: the menu has none
    QFont font;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    bool subMenu = false;
};

// The one style that draws every owner-drawn menu item the same way. A menu takes it through
// Apply, and so do its submenus, also those added later.
class TMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    static TMenuStyle& Instance();

    // The menu's items are drawn by N31DrawItem from now on; an item's image is its action's
    // icon at the size of the menu's image list, and a menu without a list shows no images.
    static void Apply(QMenu* menu, const TImageList* images);
    // The same for a menu whose items carry pictures of their own of the given size.
    static void Apply(QMenu* menu, QSize imageSize);

    // Draws one item: its background, a square for the image at the left, then the caption
    // and the shortcut, or a separator line.
    static void N31DrawItem(QPainter& painter, const TMenuItemLook& item, bool selected,
                            const QRect& rect);
    // The height an item takes: room for the image or the caption, whichever is taller.
    static int ItemHeight(const TMenuItemLook& item);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMenuStyle() = default;
    static TMenuItemLook LookOf(const QStyleOption* option, const QWidget* widget);
};
