#pragma once

#include "editor/windows/SumoExportDialog.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class TDiagramView;
class TPhaseList;
class QPushButton;
class TProject;
class TUserDialogs;
class TWindowSizeStore;

// "Диаграмма цикла": the timing diagram of the work list or a call list in Tmin or a work
// cycle. A window of its own, shown without blocking; it keeps its size in the store. It reads
// the project only when Refresh runs (connect it to the project's change signal) or a chooser
// changes.
class TDiagramForm : public QWidget {
    Q_OBJECT

public:
    // `project` gives the open project, whichever it is at the time of the call.
    TDiagramForm(std::function<const TProject&()> project, TWindowSizeStore& sizes,
                 TUserDialogs& dialogs, QWidget* parent = nullptr);

    // Reads the project again: the cycles for the chooser and the timeline. A chosen cycle
    // that is gone falls back to Tmin.
    void Refresh();
    // Frames a signal row (-1 none), to follow the row selected on the pages.
    void SetSelectedRow(int row);

    // "Экспорт в SUMO…" once its choices are made: asks for the file and writes it; an error
    // is shown and writes nothing.
    void ExportToSumo(const TSumoExportChoice& choice);

    QComboBox* CycleChooser() const { return cycle_; }
    QPushButton* SumoButton() const { return sumo_; }
    QComboBox* ListChooser() const { return list_; }
    TDiagramView* View() const { return view_; }

signals:
    // A signal row was clicked: the pages select it.
    void RowClicked(int row);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FillCycles(const TProject& project);
    void AskAndExportToSumo();
    const TPhaseList& ListChosen(const TProject& project) const;

    std::function<const TProject&()> project_;
    TWindowSizeStore& sizes_;
    TUserDialogs& dialogs_;
    QComboBox* cycle_;
    QComboBox* list_;
    QLabel* cycleTime_;
    TDiagramView* view_;
    QPushButton* sumo_;
    TSumoExportChoice sumoChoice_;
};
