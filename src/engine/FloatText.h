// Floats in JSON files and reports written with the fewest digits that read back as the same float, so a
// report is short and identical on every run.
#pragma once

namespace territory {

// The double whose shortest decimal form is the float's shortest decimal form.
double shortestDouble(float value);

}  // namespace territory
