#include "render/matrix3.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// L (unit diagonal, below) and U (on and above the diagonal) in one matrix, with the row and
// column orders that the pivoting chose.
struct Decomposition {
    Matrix3 lu;
    std::array<int, 3> rows {0, 1, 2};
    std::array<int, 3> columns {0, 1, 2};
};

Decomposition Decompose(const Matrix3& m)
{
    Decomposition d {m};
    for (int k = 0; k < 3; ++k) {
        // The largest element left is brought to the pivot, which keeps the rounding small.
        int pivotRow = k;
        int pivotColumn = k;
        for (int r = k; r < 3; ++r) {
            for (int c = k; c < 3; ++c) {
                if (std::fabs(d.lu[r][c]) > std::fabs(d.lu[pivotRow][pivotColumn])) {
                    pivotRow = r;
                    pivotColumn = c;
                }
            }
        }
        std::swap(d.lu[k], d.lu[pivotRow]);
        std::swap(d.rows[k], d.rows[pivotRow]);
        for (auto& row : d.lu)
            std::swap(row[k], row[pivotColumn]);
        std::swap(d.columns[k], d.columns[pivotColumn]);
        const double pivot = d.lu[k][k];
        // The largest element left is 0: so is everything left, the last pivot too.
        if (pivot == 0.0)
            throw std::invalid_argument("matrix is not invertable!");
        for (int r = k + 1; r < 3; ++r) {
            d.lu[r][k] /= pivot;
            for (int c = k + 1; c < 3; ++c)
                d.lu[r][c] -= d.lu[r][k] * d.lu[k][c];
        }
    }
    return d;
}

// Solves L U x = b for b in the decomposition's row order; x comes back in its column order.
Vector3 Solve(const Decomposition& d, const Vector3& b)
{
    Vector3 y {};
    for (int r = 0; r < 3; ++r) {
        y[r] = b[d.rows[r]];
        for (int c = 0; c < r; ++c)
            y[r] -= d.lu[r][c] * y[c];
    }
    Vector3 z {};
    for (int r = 2; r >= 0; --r) {
        double sum = y[r];
        for (int c = r + 1; c < 3; ++c)
            sum -= d.lu[r][c] * z[c];
        z[r] = sum / d.lu[r][r]; // no pivot is 0 once the decomposition stands
    }
    Vector3 x {};
    for (int c = 0; c < 3; ++c)
        x[d.columns[c]] = z[c];
    return x;
}

} // namespace

Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 result {};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k)
                result[r][c] += a[r][k] * b[k][c];
        }
    }
    return result;
}

Vector3 Multiply(const Matrix3& a, const Vector3& v)
{
    Vector3 result {};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k)
            result[r] += a[r][k] * v[k];
    }
    return result;
}

Matrix3 Diagonal(const Vector3& v)
{
    Matrix3 result {};
    for (int i = 0; i < 3; ++i)
        result[i][i] = v[i];
    return result;
}

Matrix3 Inverse(const Matrix3& m)
{
    const Decomposition d = Decompose(m);
    Matrix3 inverse {};
    for (int c = 0; c < 3; ++c) {
        Vector3 unit {};
        unit[c] = 1.0;
        const Vector3 column = Solve(d, unit);
        for (int r = 0; r < 3; ++r)
            inverse[r][c] = column[r];
    }
    return inverse;
}
