// The tone curve through a channel's key points: a polynomial of degree
// n - 1 through n keys, held flat outside the two ends, as a 256-entry
// output table.
#ifndef NYTWAINUI_TOOLS_TONE_CURVE_FIT_H
#define NYTWAINUI_TOOLS_TONE_CURVE_FIT_H

#include <QList>
#include <QPoint>

#include <array>

// Gaussian elimination with partial pivoting. a holds n rows of n + 1
// doubles (the right-hand side last) and is overwritten; a singular system
// yields values that are not finite.
class GaoSiXY
{
public:
    GaoSiXY() = default;
    void solve(double** a, int n, double* x);
};

// x to the power n as an integer product; 1 for n < 1.
int caculateAllMi(int x, int n);

namespace nytwainui {

using ToneCurveTable = std::array<int, 256>;

// Entry 0 is the left end, entry 1 the right end, further entries lie in
// between. A list of fewer than two keys, of more than four, with an x
// outside 0..255, or whose x values are not strictly increasing in that
// order (ends outermost, no two alike) cannot be fitted.
bool isFittableKeyList(const QList<QPoint>& keys);

// Values of the fit truncated and clamped to 0..255 (0 where it is not
// finite); inputs left of the left end take its y, right of the right end
// its y.
ToneCurveTable fitToneCurve(const QList<QPoint>& keys);

} // namespace nytwainui

#endif
