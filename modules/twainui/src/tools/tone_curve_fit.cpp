/*
 * Fits a polynomial of degree n - 1 exactly through n key points: it builds an n x (n + 1) system
 * of powers of each key's x, solves it with GaoSiXY and samples the result at every input 0..255.
 * fitToneCurve accepts any list, so isFittableKeyList is the check a caller makes first.
 */
#include "tone_curve_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

void GaoSiXY::solve(double** a, int n, double* x)
{
    if (n < 1) {
        return;
    }
    // Forward elimination: each pass takes the row with the largest magnitude in column k, at or
    // below row k, as the pivot, scales row k so its diagonal becomes 1 and clears column k below
    // it. A zero pivot divides by zero and leaves values that are not finite.
    for (int k = 0; k < n; ++k) {
        int pivotRow = k;
        for (int r = k + 1; r < n; ++r) {
            if (std::fabs(a[r][k]) > std::fabs(a[pivotRow][k])) {
                pivotRow = r;
            }
        }
        const double pivot = a[pivotRow][k];
        if (std::fabs(a[k][k]) != std::fabs(pivot)) {
            for (int j = k; j <= n; ++j) {
                std::swap(a[k][j], a[pivotRow][j]);
            }
        }
        for (int j = k; j <= n; ++j) {
            a[k][j] /= pivot;
        }
        for (int i = k + 1; i < n; ++i) {
            const double factor = a[i][k];
            if (factor == 0.0) {
                continue;
            }
            for (int j = k; j <= n; ++j) {
                a[i][j] -= factor * a[k][j];
            }
        }
    }
    // Elimination already reduces the last row to its own unknown, so back substitution starts one
    // row above it.
    for (int i = n - 2; i >= 0; --i) {
        for (int j = i + 1; j < n; ++j) {
            a[i][n] -= a[i][j] * a[j][n];
        }
    }
    for (int i = 0; i < n; ++i) {
        x[i] = a[i][n];
    }
}

int caculateAllMi(int x, int n)
{
    int product = 1;
    for (int i = 0; i < n; ++i) {
        product *= x;
    }
    return product;
}

namespace nytwainui {

bool isFittableKeyList(const QList<QPoint>& keys)
{
    if (keys.size() < 2 || keys.size() > 4) {
        return false;
    }
    const int left = keys[0].x();
    const int right = keys[1].x();
    if (left < 0 || right > 255 || left >= right) {
        return false;
    }
    for (int i = 2; i < keys.size(); ++i) {
        if (keys[i].x() <= left || keys[i].x() >= right) {
            return false;
        }
    }
    // With four keys the two middle x values only have to differ; either one may come first.
    return keys.size() < 4 || keys[2].x() != keys[3].x();
}

namespace {

int clampedValue(double v)
{
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return 0;
    }
    return std::clamp(static_cast<int>(v), 0, 255);
}

} // namespace

ToneCurveTable fitToneCurve(const QList<QPoint>& keys)
{
    ToneCurveTable table{};
    const int n = keys.size();
    if (n == 0) {
        return table;
    }

    std::vector<std::vector<double>> rows(static_cast<size_t>(n),
                                          std::vector<double>(static_cast<size_t>(n) + 1));
    std::vector<double*> system(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& row = rows[static_cast<size_t>(i)];
        for (int j = 0; j < n; ++j) {
            // Row i is x_i^(n-1) ... x_i^0 | y_i. For example, keys (0,0) and (255,255) give rows
            // [0 1 | 0] and [255 1 | 255]; the solve swaps them and yields slope 1 and intercept
            // 0, so the table is the identity.
            row[static_cast<size_t>(j)] = caculateAllMi(keys[i].x(), n - 1 - j);
        }
        row[static_cast<size_t>(n)] = keys[i].y();
        system[static_cast<size_t>(i)] = row.data();
    }
    std::vector<double> coefficients(static_cast<size_t>(n));
    GaoSiXY().solve(system.data(), n, coefficients.data());

    for (int x = 0; x < 256; ++x) {
        double f = 0.0;
        for (int j = 0; j < n; ++j) {
            f += coefficients[static_cast<size_t>(j)] * caculateAllMi(x, n - 1 - j);
        }
        int v = clampedValue(f);
        // Outside the two ends the fitted value is replaced by that end's own y. With a single key
        // the polynomial is that key's constant y.
        if (x < keys[0].x()) {
            v = keys[0].y();
        } else if (n > 1 && x > keys[1].x()) {
            v = keys[1].y();
        }
        table[static_cast<size_t>(x)] = v;
    }
    return table;
}

} // namespace nytwainui
