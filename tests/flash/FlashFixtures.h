#pragma once

#include "model/Project.h"

#include <QByteArray>
#include <functional>

// Projects whose images the flash tests know byte by byte.

// Builds the image of the controller at index with the YBTime of a default configuration.
QByteArray Build(const TProject& project, int controller = 0, uint8_t options = 0);

// The smallest complete project: one controller of "ZMR-3, 16 выходов", one vehicle direction on
// K1 to K3 without monitoring, one work phase of 10 s, no cycles, the day plan running ЖМ.
void MakeSmallestProject(TProject& project);
// Its image, 145 bytes.
QByteArray SmallestImage();

// The mask of the output in a lamp slot of the direction at index.
uint32_t SlotMask(const TProject& project, int direction, int slot);

// Appends entries a minute apart until the day plan has `count` of them.
void AddDayPlanEntries(TDayPlan& plan, int count);

// Grows the image by whole plan entries until it is `size` bytes long.
void GrowImageTo(TProject& project, int size);

// Runs `check` on the smallest project and on random projects 1 to `randomProjects`, for each of
// their controllers and every image options byte, stopping at the first fatal failure.
void ForEveryImage(uint32_t randomProjects,
                   const std::function<void(TProject& project, int controller, uint8_t options)>& check);
