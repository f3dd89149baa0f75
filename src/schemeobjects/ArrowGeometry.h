#pragma once

#include <QPoint>
#include <QPointF>
#include <QtGlobal>

// Arithmetic of the scheme objects: the original's Round (ties to even), the
// platform's MulDiv (halves away from zero) and the two geometric helpers of the fillets.
namespace qm {

// round(v): nearest integer, ties to even.
int RoundEven(double v);
QPoint RoundEven(const QPointF& p);
// round(v) kept a double, for values that may lie beyond int.
double RoundEvenDouble(double v);

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result does not fit
// in 32 bits, as the platform's MulDiv does.
int MulDiv(int a, int b, int c);

double Distance(const QPointF& a, const QPointF& b);

// The point at distance d (which may be negative) from `from` toward `to`, still fractional.
QPointF PointToward(const QPointF& from, const QPointF& to, double d);

}  // namespace qm
