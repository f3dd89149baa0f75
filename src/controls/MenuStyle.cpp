/*
 * Gives owner-drawn menus one proxy style that paints each item itself and sizes it from its
 * caption, its shortcut and the menu's image size. Apply stores that image size as a dynamic
 * property on the menu and on each submenu reached through its actions, sets the shared style and
 * installs it as an event filter; the filter passes both on to submenus polished later.
 * drawControl and sizeFromContents turn Qt's menu item option into a TMenuItemLook through LookOf,
 * so painting and measuring read the same fields.
 */
#include "controls/MenuStyle.h"

#include <QApplication>
#include <QChildEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include "controls/Colours.h"
#include "controls/ImageList.h"
#include "controls/MarlettGlyphs.h"

namespace {

// The image size of a menu's list is kept on the menu itself.
constexpr char kImageSizeProperty[] = "zmrMenuImageSize";
// Right of the shortcut, and between caption and shortcut, as wide as this text.
constexpr char kRightMargin[] = "WW";
constexpr int kSeparatorHeight = 9;
constexpr int kSeparatorEndGap = 5;
constexpr int kImagePadding = 4;
constexpr int kTextPadding = 6;

QColor GreyText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

QFont ItemFont(const TMenuItemLook& item) {
    QFont font = item.font;
    font.setBold(item.checked);
    return font;
}

}  // namespace

// If qApp has deleted the style, the QPointer reads null and the next call makes another instead
// of returning a dangling reference.
TMenuStyle& TMenuStyle::Instance() {
    // Owned by the application, so it goes before the platform does.
    static QPointer<TMenuStyle> instance;
    if (!instance) {
        instance = new TMenuStyle;
        instance->setParent(qApp);
    }
    return *instance;
}

void TMenuStyle::Apply(QMenu* menu, const TImageList* images) {
    Apply(menu, images ? images->ImageSize() : QSize());
}

void TMenuStyle::Apply(QMenu* menu, QSize imageSize) {
    TMenuStyle& style = Instance();
    menu->setProperty(kImageSizeProperty, imageSize);
    menu->setStyle(&style);
    // Removing before installing leaves a menu that is applied again with the filter only once.
    menu->removeEventFilter(&style);
    menu->installEventFilter(&style);
    // Submenus get the parent's size whatever list they were built with, so images line up across
    // the whole menu tree.
    for (QAction* action : menu->actions())
        if (action->menu()) Apply(action->menu(), imageSize);
}

// A submenu made later is polished before it first shows; it then takes the style and the
// image list of its parent menu.
bool TMenuStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildPolished) {
        auto* parent = qobject_cast<QMenu*>(watched);
        auto* child = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child());
        // The style check skips submenus that Apply or an earlier polish already reached, so their
        // image size is not overwritten.
        if (parent && child && child->style() != this) {
            child->setProperty(kImageSizeProperty, parent->property(kImageSizeProperty));
            child->setStyle(this);
            child->installEventFilter(this);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

TMenuItemLook TMenuStyle::LookOf(const QStyleOption* option, const QWidget* widget) {
    const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    TMenuItemLook item;
    // Without a tab, indexOf gives -1, left(-1) returns the whole text and the shortcut stays
    // empty; "Open\tCtrl+O" splits into "Open" and "Ctrl+O".
    const qsizetype tab = menuItem->text.indexOf(u'\t');
    item.caption = menuItem->text.left(tab);
    item.shortcut = tab < 0 ? QString() : menuItem->text.mid(tab + 1);
    item.image = menuItem->icon;
    // Without a widget or the property, toSize gives an invalid size, which counts as empty, so
    // the item draws no image.
    item.imageSize = widget ? widget->property(kImageSizeProperty).toSize() : QSize();
    item.font = menuItem->font;
    item.enabled = menuItem->state & State_Enabled;
    item.checked = menuItem->checkType != QStyleOptionMenuItem::NotCheckable && menuItem->checked;
    item.separator = menuItem->menuItemType == QStyleOptionMenuItem::Separator;
    item.subMenu = menuItem->menuItemType == QStyleOptionMenuItem::SubMenu;
    return item;
}

void TMenuStyle::N31DrawItem(QPainter& painter, const TMenuItemLook& item, bool selected,
                             const QRect& rect) {
    painter.save();
    painter.fillRect(rect, selected && item.enabled ? kMenuHighlight : kMenuBackground);
    // The image square is as wide as the row is high, and the text starts to its right.
    const int square = rect.height();
    const QRect text = rect.adjusted(square, 0, 0, 0);
    if (item.separator) {
        const int y = rect.top() + rect.height() / 2;
        painter.setPen(QPen(GreyText(), 0));
        // The line runs from the text column to kSeparatorEndGap pixels short of the right edge.
        painter.drawLine(text.left(), y, rect.left() + rect.width() - kSeparatorEndGap - 1, y);
        painter.restore();
        return;
    }
    const QColor ink = !item.enabled ? GreyText()
                       : selected    ? QApplication::palette().color(QPalette::HighlightedText)
                                     : QColor(Qt::black);
    const QFont font = ItemFont(item);
    // The margin is the width of "WW" in the item's own font, which is bold when the item is
    // checked.
    const int margin = QFontMetrics(font).horizontalAdvance(kRightMargin);
    painter.setFont(font);
    painter.setPen(ink);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(text, flags | Qt::AlignLeft | Qt::TextShowMnemonic, item.caption);
    // The shortcut ends one margin in from the right edge, which leaves that margin free for the
    // submenu arrow.
    painter.drawText(text.adjusted(0, 0, -margin, 0), flags | Qt::AlignRight, item.shortcut);
    if (item.subMenu)
        Marlett::DrawGlyph(painter, Marlett::kArrowRight,
                           QRect(rect.right() - margin, rect.top(), margin, square), ink, square);
    if (!item.image.isNull() && !item.imageSize.isEmpty()) {
        const QPixmap image =
            item.image.pixmap(item.imageSize, item.enabled ? QIcon::Normal : QIcon::Disabled);
        painter.drawPixmap(rect.left() + (square - image.width()) / 2,
                           rect.top() + (square - image.height()) / 2, image);
    }
    painter.restore();
}

int TMenuStyle::ItemHeight(const TMenuItemLook& item) {
    if (item.separator) return kSeparatorHeight;
    const int forText = QFontMetrics(ItemFont(item)).height() + kTextPadding;
    // A 16-pixel list needs 20 for the image, and a font 15 pixels high needs 21 for the text, so
    // the row is 21.
    const int forImage = item.imageSize.isEmpty() ? 0 : item.imageSize.height() + kImagePadding;
    return qMax(forText, forImage);
}

void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element != CE_MenuItem || !qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    N31DrawItem(*painter, LookOf(option, widget), option->state & State_Selected, option->rect);
}

// The menu adds the widest shortcut to every item; the item itself needs the image square,
// the caption and the margins.
QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    if (type != CT_MenuItem || !qstyleoption_cast<const QStyleOptionMenuItem*>(option))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const TMenuItemLook item = LookOf(option, widget);
    const int height = ItemHeight(item);
    const QFontMetrics metrics(ItemFont(item));
    const int margin = metrics.horizontalAdvance(kRightMargin);
    // The ampersand is dropped because it marks the mnemonic and is not drawn.
    const int caption = metrics.horizontalAdvance(QString(item.caption).remove(u'&'));
    // A 21-pixel row with a 60-pixel caption and a 20-pixel margin gives 21 + 60 + 20, plus
    // another 20 when the item has a shortcut: 121.
    return QSize(height + caption + margin + (item.shortcut.isEmpty() ? 0 : margin), height);
}
