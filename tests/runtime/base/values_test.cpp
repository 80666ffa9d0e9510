/*
 * Checks the conversions between values and text, the number and text helpers, and the reading and
 * writing of whole files. The value tests are tables or pairs of input and expected result, with
 * the refused inputs listed beside the accepted ones. The file tests work in a temporary folder
 * and often put an awkward thing at a file's name, then use PathNamedBy to see which path the
 * failure blames.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/base/arithmetic.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/format.h"
#include "runtime/base/guid.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/parse.h"
#include "runtime/base/random.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"
#include "support/runtime/temporary_folder.h"

namespace Tav {
namespace {

TEST(Format, WritesValuesByPattern) {
    // An empty pattern gives a short form and R the digits that read back exactly, hence 0.3 and
    // 0.30000000000000004 for one sum. Halves round away from zero, as 2.5 to 3. The float 0.15
    // lies slightly above its decimal, so F1 gives 0.2. A negative that rounds to zero loses its
    // sign, as -0.04 does.
    const struct {
        FormatArg value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {59.821426f, "", "59.82143"},
        {100.f, "G", "100"},
        {1e7f, "", "1E+07"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {-0.f, "", "0"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e20, "", "1E+20"},
        {NAN, "F1", "NaN"},
        {2.5f, "F0", "3"},
        {0.15f, "F1", "0.2"},
        {9.96, "F1", "10.0"},
        {-0.04, "F1", "0.0"},
        {0.004, "F1", "0.0"},
        {1234567, "N0", "1,234,567"},
        {-123, "N0", "-123"},
        {12.3456, "G4", "12.35"},
        {12345, "G4", "1.235E+04"},
        {0, "####", ""},
        {0.5, "0", "1"},
        {7, "00", "07"},
        {1234.5, "#,##0.0#", "1,234.5"},
        {0.256, "0.#%", "25.6%"},
        {-5, "D3", "-005"},
        {255, "X4", "00FF"},
        {INT64_MIN, "", "-9223372036854775808"},
        {true, "", "True"},
        {nullptr, "N0", ""},
        {Decimal(490, 2), "", "4.90"},
        {TimeSpan(1, 2, 3, 4, 500), "", "1.02:03:04.5000000"},
        {-TimeSpan(0, 3, 4), "mm\\:ss", "03:04"},
        {TimeSpan(1, 2, 3, 4), "dd\\.hh\\:mm\\:ss", "01.02:03:04"},
        {DateTime(2020, 2, 29, 13, 5, 9), "", "02/29/2020 13:05:09"},
        {DateTime::UnixEpoch(), "o", "1970-01-01T00:00:00.0000000Z"},
    };
    for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(value.Text(pattern), expected) << pattern;
}

TEST(Format, ExpandsItemsAndRefusesMalformedOnes) {
    // Doubled braces print one brace. 1.25 becomes 1.3 and is padded on the left to 4, while é is
    // padded on the right to 3 characters, counted as one although it takes two bytes. A surplus
    // argument is ignored.
    EXPECT_EQ(Format("{{{1}}} {0,4:F1}|{1,-3}|", 1.25, "é", "unused"), "{é}  1.3|é  |");
    // With a single argument, {1} points past the end and is refused like the malformed items.
    for (const char* format : {"{", "}", "{0", "{}", "{x}", "{-1}", "{1}", "{0,x}", "{0:Q}"}) {
        EXPECT_THROW(Format(format, 1), FormatException) << format;
    }
}

TEST(Parse, IsStrict) {
    EXPECT_EQ(Parse<int>(" -2147483648 "), INT32_MIN);
    EXPECT_EQ(Parse<float>("+1.5E-2"), 0.015f);
    // A value too small for a float becomes zero, while one too large throws, as 1e60 does below.
    EXPECT_EQ(Parse<float>("1e-60"), 0.f);
    EXPECT_TRUE(Parse<bool>("tRUE"));
    EXPECT_THROW(Parse<int>("2147483648"), OverflowException);
    // A well-formed number outside the type's range is an overflow, not a format error.
    EXPECT_THROW(Parse<std::uint8_t>("-1"), OverflowException);
    EXPECT_THROW(Parse<float>("1e60"), OverflowException);
    for (const char* text : {"", "-", "--1", "1x", "1 2", "0x10", "inf"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
        EXPECT_FALSE(TryParse<double>(text)) << text;
    }
}

TEST(DateTime, ReadsWhatItWritesAndKnowsTheCalendar) {
    const DateTime time = DateTime(2024, 1, 31, 23, 59, 58, DateTimeKind::Utc) + TimeSpan(1234567);
    EXPECT_EQ(DateTime::Parse(time.ToIsoString()).ToIsoString(), "2024-01-31T23:59:58.1234567Z");
    // 02:29:58 at two and a half hours ahead of UTC is 23:59:58 on the day before.
    EXPECT_EQ(DateTime::Parse("2024-02-01T02:29:58.1234567+02:30").ToUniversalTime(), time);
    // The month comes first, so this is 4 March.
    EXPECT_EQ(DateTime::Parse("3/4/2021 1:05 PM"), DateTime(2021, 3, 4, 13, 5));
    // February 2024 has no 31st, so the day is cut to its last, the 29th.
    EXPECT_EQ(time.AddMonths(1).Day(), 29);
    EXPECT_EQ(time.Weekday(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), ArgumentOutOfRangeException);
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04.5"), -TimeSpan(1, 2, 3, 4, 500));
    for (const char* text : {"", "2023-02-29", "13/1/2020", "2020-01-01T24:00", "2020-01-01x", "24:00"}) {
        // Neither parser may accept the text: 24:00 is refused as a time of day and as a span.
        EXPECT_FALSE(DateTime::TryParse(text) || TimeSpan::TryParse(text)) << text;
    }
}

TEST(Decimal, IsExact) {
    EXPECT_EQ((Decimal(4'990'000) / Decimal(1'000'000)).ToString(), "4.99");
    EXPECT_EQ((Decimal::Parse("4.99") * Decimal(100)).ToInt64(), 499);
    // 0.3 equals 30 with two decimal places, so equality goes by value and not by the number of
    // places.
    EXPECT_EQ(Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2), Decimal(30, 2));
    EXPECT_LT(Decimal::Parse("-0.5"), Decimal::Parse("-0.25"));
    // The product is about 8.5e37, and it must throw rather than be rounded or wrapped.
    EXPECT_THROW(Decimal(INT64_MAX) * Decimal(INT64_MAX), OverflowException);
    EXPECT_FALSE(Decimal::TryParse("1.2.3"));
}

TEST(Text, HandlesUnicodeAndBadBytes) {
    EXPECT_EQ(ToUtf8(ToUtf16("aЖ€😀")), "aЖ€😀");
    // The first three characters take one unit each and the emoji a surrogate pair, which makes 5.
    EXPECT_EQ(Utf16Length("aЖ€😀"), 5u);
    // An overlong zero, an encoded surrogate and a cut-off sequence, of 2, 3 and 2 bytes. One
    // replacement stands for each bad byte, which makes 7.
    EXPECT_EQ(ToUtf32("\xC0\x80\xED\xA0\x80\xF0\x9F"), std::u32string(7, ReplacementCharacter));
    // The order is that of UTF-16 units. The emoji starts with the surrogate D83D, below FF21,
    // although its code point is higher.
    EXPECT_LT(CompareOrdinal("😀", "\uFF21"), 0);
    EXPECT_EQ(Trim("\u00A0 a b\t\u3000"), "a b");
    EXPECT_EQ(ToLower("AЖ"), "aж");
    EXPECT_EQ(HashText("foobar"), static_cast<std::int32_t>(0xBF9CF968));
}

TEST(Numbers, ConversionsSaturateAndSeedsRepeat) {
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    EXPECT_EQ(ToLong(-1e30), INT64_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
    // A fixed seed has to give this fixed value, so a change to the generator's sequence fails
    // here.
    EXPECT_EQ(RandomGenerator(0).NextBits(), 0xE220A8397B1DCDAF);
    const Guid guid = Guid::NewGuid();
    EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
}

TEST(Files, ByteOrderMarkPicksTheEncodingAndFailuresThrow) {
    const Testing::TemporaryFolder folder;
    // The same letter, U+0416, in UTF-8, little-endian UTF-16 and big-endian UTF-16, each behind
    // its mark. The mark itself must not appear in the text.
    for (const Bytes& stored :
         {Bytes{0xEF, 0xBB, 0xBF, 0xD0, 0x96}, {0xFF, 0xFE, 0x16, 0x04}, {0xFE, 0xFF, 0x04, 0x16}}) {
        WriteAllBytes(folder / "text", stored);
        EXPECT_EQ(ReadAllText(folder / "text"), "Ж");
    }
    EXPECT_THROW(ReadAllText(folder / "missing"), FileNotFoundException);
    // This device refuses writes as a full disk does.
    EXPECT_THROW(WriteAllText("/dev/full", "x"), IOException);
    EXPECT_THROW(FileStream(folder / "text", FileStream::Mode::CreateNew), IOException);
}

/// The path that the failure of `action` names.
std::optional<std::filesystem::path> PathNamedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const IOException&) {
        // The exception is current only inside the handler, so the path has to be taken from it
        // here.
        return FailedPath(std::current_exception());
    }
    ADD_FAILURE() << "no failure";
    return std::nullopt;
}

TEST(Files, OnlyPlainFilesOfBoundedLengthAreReadAndAPipeIsNotWaitedOn) {
    const Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder / "file";
    // Opening a pipe for reading normally waits for a writer. There is none, so a read that waited
    // would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(PathNamedBy([&] { ReadAllText(file); }), file);
    for (const char* device : {"/dev/zero", "/dev/full"}) {
        std::filesystem::remove(file);
        std::filesystem::create_symlink(device, file);
        // The failure names the link that was asked for, not the device it leads to.
        EXPECT_EQ(PathNamedBy([&] { ReadAllBytes(file); }), file) << device;
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(PathNamedBy([&] { FileStream(file, FileStream::Mode::Read); }), file);

    std::filesystem::remove(file);
    WriteAllText(file, "four");
    // The limit is inclusive: four bytes pass a limit of 4 and fail one of 3.
    EXPECT_EQ(ReadAllText(file, 4), "four");
    EXPECT_EQ(PathNamedBy([&] { ReadAllText(file, 3); }), file);
}

TEST(Files, AnAtomicWriteNamesItsFileUnlessAFolderStandsInThePlaceOfItsCopy) {
    const Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder / "file";
    const std::filesystem::path copy = folder / "file.tmp";
    std::filesystem::create_directory(copy);
    // The folder cannot be replaced by the temporary copy, so the copy's path is the one that
    // helps to find the obstacle.
    EXPECT_EQ(PathNamedBy([&] { WriteAllTextAtomically(file, "x"); }), copy);

    // In a folder that is gone, it is the file that cannot be written.
    try {
        WriteAllTextAtomically(folder / "gone" / "file", "x");
        ADD_FAILURE() << "no failure";
    } catch (const FileNotFoundException& failure) {
        EXPECT_EQ(FailedPath(std::current_exception()), folder / "gone" / "file");
        // The temporary name must not show in the message, as the caller knows only the file.
        EXPECT_EQ(failure.Message().find(".tmp"), std::string::npos) << failure.Message();
    }
}

TEST(Files, DamagedFilesAreCopiedOnceEachAndOnlyTheNewestCopiesStay) {
    const Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder / "file";
    const auto copy = [&](int number) { return folder / ("file.damaged" + std::to_string(number)); };
    std::filesystem::create_directory(copy(9));  // No copy, and so no number to count from.

    for (int round = 1; round <= 5; ++round) {
        const std::string content = "damage " + std::to_string(round);
        WriteAllText(file, content);
        // The texts differ from round to round, so each gets the next number. From round 4 on, the
        // oldest copy goes to keep the limit of 3.
        EXPECT_EQ(KeepCopy(file, content, 3), copy(round));
        // Left to be replaced, and seen again by the next start.
        EXPECT_EQ(KeepCopy(file, content, 3), copy(round));
        EXPECT_EQ(ReadAllText(file), content);
    }
    for (int number = 1; number <= 5; ++number) {
        // After five rounds, copies 3, 4 and 5 are left.
        EXPECT_EQ(std::filesystem::exists(copy(number)), number > 2) << number;
    }
    EXPECT_EQ(ReadAllText(copy(5)), "damage 5");
}

}  // namespace
}  // namespace Tav
