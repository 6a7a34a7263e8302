// libFuzzer target: arbitrary bytes from the line into the answer reader and the helpers that
// pick the answer apart. Nothing the printer (or line noise) sends may crash the server.

#include "FP7140.h"
#include "PrinterText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

class FuzzedLine : public fp::TFP7140 {
  public:
    FuzzedLine(const std::uint8_t* data, std::size_t size)
        : TFP7140(1, 9600), data_(data), size_(size) {}
    std::uint8_t ReadByte() override {
        if (at_ >= size_) throw fp::PortError("Error reading byte.");
        return data_[at_++];
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the expected command; the rest is what the line delivered.
    FuzzedLine line(data + 1, size - 1);
    line.NextSequence();
    const std::uint8_t command = data[0];
    // Expect whatever sequence the input carries in its third byte, so whole frames get read.
    if (size > 3) {
        while (line.CurrentSequence() != static_cast<std::uint8_t>(data[3] + 1) &&
               data[3] >= 0x20 && data[3] < 0x7F)
            line.NextSequence();
    }
    if (line.ReadAnswer(command)) {
        line.CheckStatus();
        const std::string text = line.GetFAnswer2String();
        for (int k = 1; k <= 12; ++k) {
            (void)line.AmountField(k);
            (void)line.IntegerField(k);
        }
        (void)line.DigitsAt(75, 6);
        std::vector<std::string> fields;
        fp::TFP7140::SplitToni(text, ",", &fields);
        for (const auto& f : fields) {
            (void)fp::ParseDouble(f);
            (void)fp::ParseCurrency(f);
            try {
                (void)fp::ParseDayDate(f);
            } catch (const std::exception&) {
            }
        }
    }
    return 0;
}
