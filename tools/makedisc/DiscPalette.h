#pragma once
// The colour table of the course's 8-bit pictures: the program palette, with the
// standard static colours of a 256-colour display around the 236 program colours.
#include <QList>
#include <QRgb>

QList<QRgb> ProgramColourTable();
