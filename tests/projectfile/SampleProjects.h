#pragma once

#include "model/Workspace.h"

#include <QByteArray>
#include <functional>

// A workspace over the sample models, as the programs have it.
TWorkspace& SampleWorkspace();

// A project that uses every block of the file: two controllers, directions of every kind with
// bound outputs, conflicts, work, call and dispatcher phases, cycles, plans with disabled and
// built-in-cycle entries, options, a plan picture and a scheme block.
std::unique_ptr<TProject> RichProject();

// Header fields and blocks of a written file, and patching them with the CRC made good again.
uint32_t HeaderU32(const QByteArray& file, int offset);
void SetU32(QByteArray& file, int offset, uint32_t value);
QByteArray WithCRC(QByteArray file);
QByteArray Patched(const QByteArray& file, const std::function<void(QByteArray&)>& patch);
