#pragma once

#include <string>

#include "files/io/byte_sink.h"
#include "recording/measurement_table.h"

namespace irx::cli {

enum class StreamFormat { Csv, Jsonl };

// `record --stream`: each record on standard output the moment it is recorded, for a script or
// a dashboard to follow. One line a record with the keys no, date, time, value, unit, function,
// remark and si_value: CSV after a header line (fields by files::csvField's rule), or JSON
// Lines (one object a line). Texts are UTF-8, the time is HH:MM:SS, the date YYYY-MM-DD, the SI
// value in ohms or volts with a "." in every locale; what a record lacks is empty (CSV) or null.
class RecordStream {
  public:
    // `decimalSep` is the one the value texts were written with. Writes the CSV header at once.
    RecordStream(StreamFormat format, files::ByteSink& sink, std::string decimalSep);

    // Writes the record's line in one piece, so that a reader gets whole lines. Throws when the
    // sink cannot take it.
    void append(const recording::RecordView& record);

  private:
    StreamFormat format_;
    files::ByteSink& sink_;
    std::string decimalSep_;
};

// The header line of the CSV stream, line end included.
std::string recordStreamCsvHeader();
// One record's line, line end included.
std::string recordStreamLine(StreamFormat format, const recording::RecordView& record,
                             const std::string& decimalSep);

}  // namespace irx::cli
