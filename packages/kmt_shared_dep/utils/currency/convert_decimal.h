#pragma once

namespace kmt::ConvertDecimal {

// The value read back from its decimal text, with the noise that binary arithmetic leaves in the
// last digits dropped: 0.1 + 0.2 gives 0.3, 1.1 * 3 gives 3.3. The text keeps 15 significant
// digits, which every double reads back from unchanged when it was written with at most 15 (an
// amount, a quantity, a rate), so such a value is never changed. NaN gives 0; infinities stay.
double d(double value);

} // namespace kmt::ConvertDecimal
