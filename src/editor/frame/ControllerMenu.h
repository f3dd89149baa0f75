#pragma once

#include <QObject>

class QMenu;
class TController;

// The export command's menu: "Сохранить в файл…", a separator and one item per controller, in
// the order the controllers were added. An item keeps the caption it was made with.
class TControllerMenu : public QObject {
    Q_OBJECT

public:
    explicit TControllerMenu(QMenu* menu);

    QMenu* Menu() const { return menu_; }

    // Appends the controller's item as "<number>. <model>"; the first item of an empty menu
    // brings "Сохранить в файл…" and the separator with it.
    void AddControllerMenuItems(TController& controller, int number);
    // Deletes the item of the controller that had this index in the controllers list.
    void RemoveControllerMenuItem(int index);
    void ClearControllerMenu();

signals:
    void SaveToFileChosen();
    void ControllerChosen(TController* controller);

private:
    QMenu* menu_;
};
