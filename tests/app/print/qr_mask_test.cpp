#include "print/qr_mask.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace numora;
using qrcodegen::QrCode;
using qrcodegen::QrSegment;

namespace {

QrCode encode(const std::string& text, QrCode::Ecc ecl, int mask) {
    return QrCode::encodeSegments({QrSegment::makeBytes(std::vector<std::uint8_t>(text.begin(), text.end()))}, ecl, 1,
                                  40, mask, false);
}

std::string randomText(std::mt19937& engine, std::size_t length) {
    std::string text(length, ' ');
    for (auto& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(32, 126)(engine));
    return text;
}

} // namespace

// The fast choice must agree with qrcodegen's own automatic choice on every version.
TEST(QrMask, AgreesWithTheLibrarysOwnChoice) {
    std::mt19937 engine(11);
    std::vector<std::string> texts;
    // Capacities grow by 15 bytes or more up to version 10 and by 33 or more after:
    // these lengths reach every version.
    for (std::size_t length = 1; length <= 2953; length += (length < 300 ? 10 : 30))
        texts.push_back(randomText(engine, length));
    for (int i = 0; i < 200; ++i) texts.push_back(randomText(engine, 125 + i % 10)); // card payloads
    std::set<int> versions;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const QrCode automatic = encode(texts[t], QrCode::Ecc::LOW, -1);
        const QrCode fixed = encode(texts[t], QrCode::Ecc::LOW, static_cast<int>(t % 8));
        ASSERT_EQ(fixed.getVersion(), automatic.getVersion());
        versions.insert(automatic.getVersion());
        EXPECT_EQ(chooseQrMask(fixed), automatic.getMask()) << "version " << automatic.getVersion();
    }
    EXPECT_EQ(versions.size(), 40u);
}

TEST(QrMask, WorksAtOtherLevelsToo) {
    std::mt19937 engine(5);
    for (auto ecl : {QrCode::Ecc::MEDIUM, QrCode::Ecc::QUARTILE, QrCode::Ecc::HIGH}) {
        for (std::size_t length : {5, 60, 300}) {
            const std::string text = randomText(engine, length);
            EXPECT_EQ(chooseQrMask(encode(text, ecl, 3)), encode(text, ecl, -1).getMask());
        }
    }
}

// The code drawn from one encoding with the mask chosen is the library's own drawing of it:
// every module, at every version and level, whatever mask the first encoding had.
TEST(QrMask, DrawsTheCodeTheLibraryDrawsWithItsOwnChoice) {
    std::mt19937 engine(23);
    std::set<int> versions;
    for (auto ecl : {QrCode::Ecc::LOW, QrCode::Ecc::MEDIUM, QrCode::Ecc::QUARTILE, QrCode::Ecc::HIGH}) {
        const std::size_t longest = ecl == QrCode::Ecc::LOW ? 2953 : 1273;
        for (std::size_t length = 1; length <= longest; length += (length < 300 ? 9 : 30)) {
            const std::string text = randomText(engine, length);
            const QrCode automatic = encode(text, ecl, -1);
            int mask = -1;
            const QrModules drawn = withBestMask(encode(text, ecl, static_cast<int>(length % 8)), &mask);
            versions.insert(automatic.getVersion());
            ASSERT_EQ(mask, automatic.getMask()) << "length " << length;
            ASSERT_EQ(drawn.size, automatic.getSize());
            int wrong = 0;
            for (int y = 0; y < drawn.size; ++y)
                for (int x = 0; x < drawn.size; ++x) wrong += drawn.at(x, y) != automatic.getModule(x, y);
            EXPECT_EQ(wrong, 0) << "length " << length << ", version " << automatic.getVersion();
        }
    }
    EXPECT_EQ(versions.size(), 40u);
}
