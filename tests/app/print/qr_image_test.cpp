/*
 * Checks that QR payloads become 150 by 150 PNG pictures which zbarimg reads back exactly, that
 * encoding uses byte mode at level L and the smallest version that fits, and that every pixel
 * follows its module with no margin. It also covers the error on overlong text, the
 * black-and-white conversion with transparency treated as white, and the card helpers that store a
 * picture's bytes or base64 text and fall back to a number-only code when the full payload fails.
 */
#include "support/pdf_tools.h"
#include "core/qr_payload.h"
#include "print/card_qr.h"
#include "print/qr_image.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/card7_grid.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace numora;

namespace {

using numora::testing::kCard7;

// Writes the PNG to a file in the temporary directory so that zbarimg, which reads files, can
// decode it.
QString savePng(const QTemporaryDir& dir, const QByteArray& png, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    return path;
}

// A pixel counts as dark when its gray level is below 128.
bool isDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

} // namespace

TEST(QrImage, AnIndependentReaderGetsThePayloadBackExactly) {
    REQUIRE_TOOL(QStringLiteral("zbarimg"));
    QTemporaryDir dir;
    // A single row of 700 twelves makes a long payload, checked alongside the short, fallback,
    // empty-grid and six-digit-number forms.
    Grid big = {std::vector<int64_t>(700, 12)};
    const std::string payloads[] = {qrPayload(7, kCard7), qrPayloadShort(7, kCard7), qrPayloadFallback(7),
                                    qrPayload(123456, kCard7), qrPayload(7, {}), qrPayload(7, big)};
    int i = 0;
    for (const auto& payload : payloads) {
        const QrPicture picture = renderQrPicture(payload);
        const QImage decoded = QImage::fromData(picture.png, "PNG");
        // Every picture comes out 150 by 150 pixels, whatever the payload's version.
        ASSERT_EQ(decoded.size(), QSize(150, 150));
        const QString path = savePng(dir, picture.png, QStringLiteral("qr%1.png").arg(i++));
        EXPECT_EQ(pdftools::decodeQr(path), std::vector<std::string>{payload});
    }
}

TEST(QrImage, ByteModeLevelLAtTheSmallestVersion) {
    // Byte-mode capacity at level L is 17 bytes for version 1, 106 for version 5 and 134 for
    // version 6, so each pair tests a boundary: 17 fits version 1 while 18 needs version 2, and so
    // on.
    struct Case { std::size_t length; int version; } cases[] = {
        {10, 1}, {17, 1}, {18, 2}, {106, 5}, {107, 6}, {129, 6}, {134, 6}, {135, 7},
    };
    for (const auto& c : cases) {
        const auto code = encodeQrPayload(std::string(c.length, 'a'));
        EXPECT_EQ(code.getVersion(), c.version) << c.length;
        // 10 bytes would fit at a higher level: the level stays L all the same.
        EXPECT_EQ(code.getErrorCorrectionLevel(), qrcodegen::QrCode::Ecc::LOW) << c.length;
    }
    // The card's full payload therefore lies between 107 and 134 bytes.
    EXPECT_EQ(encodeQrPayload(qrPayload(7, kCard7)).getVersion(), 6);
}

TEST(QrImage, ModulesFillThePictureWithoutGaps) {
    const std::string payload = qrPayload(7, kCard7);
    const auto code = encodeQrPayload(payload);
    const QImage image = QImage::fromData(renderQrPicture(payload).png, "PNG");
    ASSERT_EQ(image.size(), QSize(150, 150));
    const int n = code.getSize();
    // Every pixel has the colour of the module it lies in: dark neighbours touch,
    // and the code runs to the picture's edges.
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            if (isDark(image, x, y) != code.getModule((2 * x + 1) * n / 300, (2 * y + 1) * n / 300)) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Three corners sit in finder patterns, so they are dark only if the code has no quiet zone;
    // the bottom-right corner has no finder pattern and is not checked.
    EXPECT_TRUE(isDark(image, 0, 0));
    EXPECT_TRUE(isDark(image, 149, 0));
    EXPECT_TRUE(isDark(image, 0, 149));
}

TEST(QrImage, TooLongATextFailsWithItsMessage) {
    try {
        // 3000 bytes exceed 2953, the largest byte-mode capacity at level L, so no version can
        // hold them.
        renderQrPicture(std::string(3000, 'x'));
        FAIL() << "accepted 3000 bytes";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("QR Code generation failed: ", 0), 0u) << e.what();
    }
}

TEST(QrImage, BlackAndWhiteTreatsTransparencyAsWhite) {
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Black with zero alpha must come out white, since the conversion ignores the colour of
    // transparent pixels.
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0)); // transparent
    picture.setPixel(2, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(3, 0, qRgba(30, 30, 30, 255));
    const QImage mono = toBlackAndWhite(picture);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_TRUE(isDark(mono, 0, 0));
    EXPECT_FALSE(isDark(mono, 1, 0));
    EXPECT_FALSE(isDark(mono, 2, 0));
    EXPECT_TRUE(isDark(mono, 3, 0));
    // A null picture gives a null result instead of an error.
    EXPECT_TRUE(toBlackAndWhite(QImage()).isNull());
}

TEST(CardQr, GenerateSetsTheBase64TextOfThePicture) {
    LottoCard card(7, "B", "", "new", "T", false);
    card.numbersList = kCard7;
    // The returned bytes are a PNG; the card's text form is their base64, and its byte member is
    // left unset.
    const auto bytes = generateQrCodeImage(card, {});
    ASSERT_FALSE(bytes.empty());
    const QByteArray png(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    ASSERT_TRUE(card.qrcodeImage.has_value());
    EXPECT_EQ(*card.qrcodeImage, png.toBase64().toStdString());
    EXPECT_FALSE(card.qrcodeImageBytes.has_value()) << "only the text form is set";

    REQUIRE_TOOL(QStringLiteral("zbarimg"));
    QTemporaryDir dir;
    EXPECT_EQ(pdftools::decodeQr(savePng(dir, png, QStringLiteral("card.png"))),
              std::vector<std::string>{qrPayload(7, kCard7)});
}

TEST(CardQr, StoreMakesThePictureOnlyWhenMissing) {
    LottoCard card(7, "B", "", "new", "T", false);
    card.numbersList = kCard7;
    // An empty byte vector counts as missing, so a picture is made and both forms are stored.
    card.qrcodeImageBytes = std::vector<uint8_t>{};
    generateAndStoreQrCodeImage(card, {});
    ASSERT_TRUE(hasQrImageBytes(card));
    const QByteArray png(reinterpret_cast<const char*>(card.qrcodeImageBytes->data()),
                         static_cast<qsizetype>(card.qrcodeImageBytes->size()));
    EXPECT_EQ(*card.qrcodeImage, png.toBase64().toStdString());

    // Any non-empty bytes count as present, even bytes that are not a picture, and neither form is
    // touched.
    card.qrcodeImageBytes = std::vector<uint8_t>{1, 2, 3};
    card.qrcodeImage = "kept";
    generateAndStoreQrCodeImage(card, {});
    EXPECT_EQ(*card.qrcodeImageBytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(*card.qrcodeImage, "kept");
}

TEST(CardQr, FallsBackToTheNumberAloneAndReportsOnTheConsole) {
    std::vector<std::string> console;
    const ConsoleFn toList = [&](const std::string& line) { console.push_back(line); };
    // Fails only for the full payload, which contains "numbers"; the number-only fallback renders
    // normally.
    const QrRenderer failsOnGrids = [](const std::string& payload) {
        if (payload.find("numbers") != std::string::npos) throw std::runtime_error("QR Code is null");
        return renderQrPicture(payload);
    };
    const CardQrCode fallback = makeCardQrCode(7, kCard7, toList, failsOnGrids);
    EXPECT_FALSE(fallback.picture.png.isEmpty());
    // The fallback picture is returned with the full payload's error, and nothing goes to the
    // console.
    EXPECT_EQ(fallback.error, "QR Code is null");
    EXPECT_TRUE(console.empty());

    const QrRenderer alwaysFails = [](const std::string& payload) -> QrPicture {
        throw std::runtime_error(payload.find("numbers") != std::string::npos ? "first" : "second");
    };
    const CardQrCode none = makeCardQrCode(7, kCard7, toList, alwaysFails);
    EXPECT_TRUE(none.picture.png.isEmpty());
    EXPECT_EQ(none.error, "first");
    // When both attempts fail the picture is empty, the error is the first failure, and the
    // console gets the fallback's failure before the first one.
    EXPECT_EQ(console, (std::vector<std::string>{"Erreur génération QR code de secours carte 7: second",
                                                 "Erreur génération QR code carte 7: first"}));
}
