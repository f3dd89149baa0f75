/*
 * Builds the modeless About dialog: the program name in bold at 1.3 times the default size, a
 * version line, and an OK button that accepts and closes the dialog, all stacked and centred.
 * ProgramName returns fixed text, and Version returns the ZMR3_VERSION macro supplied at build
 * time.
 */
#include "editor/windows/AboutForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(false);

    auto* name = new QLabel(ProgramName(), this);
    name->setObjectName(QStringLiteral("lbProgramName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    auto* version = new QLabel(QStringLiteral("Версия %1").arg(Version()), this);
    version->setObjectName(QStringLiteral("lbVersion"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
    // Fixes the dialog at the layout's hint, so it cannot be resized.
    setFixedSize(sizeHint());
}

QString TAbout::ProgramName() {
    return QStringLiteral("Конфигуратор контроллеров ZMR-3");
}

QString TAbout::Version() {
    return QStringLiteral(ZMR3_VERSION);
}
