#pragma once
// Document units: a document without a paint device is laid out in the toolkit's
// default logical pixels, so every length put into one is converted here.
namespace richtext {

double DocumentDpi();

inline double InchesToUnits(double inches) { return inches * DocumentDpi(); }
inline double PointsToUnits(double points) { return points / 72.0 * DocumentDpi(); }
inline double TwipsToUnits(double twips) { return twips / 1440.0 * DocumentDpi(); }

}  // namespace richtext
