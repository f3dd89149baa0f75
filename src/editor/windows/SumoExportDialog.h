#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What "Экспорт в SUMO…" writes: the cycle the diagram shows, or the plans over a period.
struct TSumoExportChoice {
    bool Calendar = false;
    QDate From;
    int Days = 7;
    QString Id = QStringLiteral("0");
};

// The choices of the diagram window's SUMO export, the same the command-line tool offers: the
// shown cycle or the plans from a date for a number of days, and the traffic light's id.
class TSumoExportDialog : public QDialog {
    Q_OBJECT

public:
    TSumoExportDialog(const QString& cycleName, QWidget* parent = nullptr);

    TSumoExportChoice Choice() const;
    void SetChoice(const TSumoExportChoice& choice);

    QRadioButton* CalendarButton() const { return calendar_; }
    QLineEdit* IdEdit() const { return id_; }
    QPushButton* OkButton() const { return ok_; }

private:
    QRadioButton* cycle_;
    QRadioButton* calendar_;
    QDateEdit* from_;
    QSpinBox* days_;
    QLineEdit* id_;
    QPushButton* ok_;
};
