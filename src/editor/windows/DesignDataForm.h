#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TProject;
class TProjectDocument;
class TUserDialogs;
struct TDocumentChange;

// "Проектные данные": the design data of the open project in three tables (the periods; per
// signal row the speed, movement class, width, saturation flow, crossing length and a volume
// per period; per ordered conflicting pair s_r, s_e and a fixed inter-green) and the plan
// scale. A value not typed shows the one the calculations use in grey, with where it came from
// (default, from the width, measured); typing a value, or nothing to go back, is one edit of
// the document. Shown without blocking; follows the document.
class TDesignDataForm : public QWidget {
    Q_OBJECT

public:
    TDesignDataForm(TProjectDocument& document, TUserDialogs& dialogs, QWidget* parent = nullptr);

    void Refresh();

    QLineEdit* ScaleEdit() const { return scale_; }
    QTableWidget* PeriodsTable() const { return periods_; }
    QTableWidget* RowsTable() const { return rows_; }
    QTableWidget* PairsTable() const { return pairs_; }

    // What a typed cell does, also for tests: the edit of the document, an error shown.
    void CommitPeriod(int period, int column, const QString& text);
    void CommitRow(int row, int column, const QString& text);
    void CommitPair(int pair, int column, const QString& text);
    void AddPeriod();
    void DeletePeriod();

private:
    // The change as one edit of the document; a refused one is shown and the tables show the
    // project again.
    void Run(const QString& label, const std::function<void(TProject&)>& change);
    void CommitScale();
    void FollowDocument(const TDocumentChange& change);
    void FillPeriods();
    void FillRows();
    void FillPairs();

    TProjectDocument& document_;
    TUserDialogs& dialogs_;
    QLineEdit* scale_;
    QTableWidget* periods_;
    QTableWidget* rows_;
    QTableWidget* pairs_;
    QPushButton* addPeriod_;
    QPushButton* deletePeriod_;
    // The ordered conflicting pairs the pairs table shows, by row.
    std::vector<std::pair<int, int>> pairRows_;
};
