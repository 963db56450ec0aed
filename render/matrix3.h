#pragma once

#include <array>

// 3 x 3 matrices of the colour-space arithmetic, row by row.
using Matrix3 = std::array<std::array<double, 3>, 3>;
using Vector3 = std::array<double, 3>;

Matrix3 Multiply(const Matrix3& a, const Matrix3& b);
Vector3 Multiply(const Matrix3& a, const Vector3& v);
Matrix3 Diagonal(const Vector3& v);

// The inverse by LU decomposition with complete pivoting. A singular matrix throws
// std::invalid_argument ("matrix is not invertable!").
Matrix3 Inverse(const Matrix3& m);
