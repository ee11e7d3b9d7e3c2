#pragma once

#include <string_view>

#include "decode/frame_encoder.h"

namespace irx::decode {

// Helpers that light a MeterDisplay the way the meter does for one kind of content; the
// simulated meter and the tests describe displays with them.

// The main reading from a text such as "1.234", "-0.56", "0L" or "----", right-aligned into the
// four digits; a "." lights the point after its digit, a leading "-" the minus sign.
void setMainReading(MeterDisplay& display, std::string_view text);

// The test voltage, e.g. 500 or 1000, with its "V" sign; leading zeros stay blank.
void setTestVoltage(MeterDisplay& display, int volts);

// The timer as mm:ss with its colon and " min : sec" sign.
void setTimer(MeterDisplay& display, int minutes, int seconds);

// The first n bar segments (0..31) from the zero end.
void setBarLength(MeterDisplay& display, int segments);

// The store count 0..19 (the tens digit is the lone "1").
void setStoreCount(MeterDisplay& display, int count);

}  // namespace irx::decode
