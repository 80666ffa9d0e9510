#include "engine/system/preferences.h"

#include "engine/engine.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/parse.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr char kInt = 'i';
constexpr char kFloat = 'f';
constexpr char kString = 's';

/// Of the copies of damaged files, the newest ones that are kept; older ones are removed.
constexpr std::size_t KeptDamagedCopies = 3;

std::string Escape(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

std::string Unescape(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%0A", "\n"), "%09", "\t"), "%25", "%");
}

/// The file has one line a key: the kind, the key and the value, separated by tabs.
class PreferenceStore final : public EngineModule {
public:
    PreferenceStore()
        : file_(Application::persistentDataPath() / "preferences.txt"),
          keeper_(Application::KeepInDataFolder([this] { WriteStored(); }, Application::KeptTurn::Last)) {
        Check();
    }

    /// An unreadable file is not replaced: it may hold what the player wants, and be mended.
    std::exception_ptr Check() {
        if (isRead_) {
            return nullptr;
        }
        try {
            std::map<std::string, Entry, std::less<>> read;
            std::optional<std::filesystem::path> keptAs;
            const bool isLink = IsLink(file_);
            if (isLink) {
                // Never followed, so nothing of it is read; the link itself is kept for the player.
                keptAs = KeepLink(file_);
            } else if (IsTaken(file_)) {
                // A file too long to be read whole is damaged, and what is read of it is kept.
                const DataFile::Contents contents = DataFile::Read(file_, DataFile::SettingsBound);
                const std::string_view text = AsText(contents.bytes);
                if (contents.isWhole) stored_ = std::string(text);
                // The damaged file stays until the first save replaces it, so that it is never missing.
                if (Read(text, read) || !contents.isWhole) keptAs = KeepCopy(file_, text, KeptDamagedCopies);
            }
            entries_ = std::move(read);
            isRead_ = true;
            isDirty_ = false;
            if (keptAs) {
                TellOfDamagedFile(*keptAs, isLink);
            }
            return nullptr;
        } catch (const IOException&) {
            return std::current_exception();
        }
    }

    bool Has(std::string_view key) const { return entries_.contains(key); }

    const std::string* Find(std::string_view key, char kind) const {
        const auto found = entries_.find(key);
        return found != entries_.end() && found->second.kind == kind ? &found->second.text : nullptr;
    }

    template <class Number>
    Number GetNumber(std::string_view key, char kind, Number fallback) const {
        const std::string* text = Find(key, kind);
        return text ? TryParse<Number>(*text).value_or(fallback) : fallback;
    }

    void Set(std::string_view key, char kind, std::string text) {
        if (const std::string* stored = Find(key, kind); !stored || *stored != text) {
            entries_[std::string(key)] = {kind, std::move(text)};
            MarkChanged();
        }
    }

    void Delete(std::string_view key) {
        if (entries_.erase(std::string(key)) > 0) {
            MarkChanged();
        }
    }

    void Clear() {
        entries_.clear();
        MarkChanged();
    }

    void Save() {
        // An unreadable file is told of by `Check`, and must not be replaced.
        if (!isRead_ || !isDirty_) {
            return;
        }
        std::string text;
        for (const auto& [key, entry] : entries_) {
            text += fmt::format("{}\t{}\t{}\n", entry.kind, Escape(key), Escape(entry.text));
        }
        DataFile::Replace(file_, AsBytes(text));
        stored_ = std::move(text);
        isDirty_ = false;
    }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Cleanup && std::exchange(changedThisFrame_, false)) {
            SaveOrLog();
        }
    }

    void OnShutdown() override { SaveOrLog(); }

private:
    struct Entry {
        char kind = kString;
        std::string text;
    };

    void MarkChanged() { isDirty_ = changedThisFrame_ = true; }

    /// Into a data folder taken back: the file as it stood, which names the saved game as it stood.
    void WriteStored() const {
        if (stored_) DataFile::Replace(file_, AsBytes(*stored_));
    }

    /// The text of the file into `entries`; whether the file is damaged.
    static bool Read(std::string_view text, std::map<std::string, Entry, std::less<>>& entries) {
        // Every line is written with its line feed, so a file without a last one was cut short.
        bool isDamaged = !text.empty() && !text.ends_with('\n');
        for (const std::string& line : Split(text, '\n')) {
            const std::vector<std::string> fields = Split(line, '\t');
            if (fields.size() == 3 && fields[0].size() == 1) {
                entries[Unescape(fields[1])] = {fields[0][0], Unescape(fields[2])};
            } else if (!line.empty()) {
                isDamaged = true;
            }
        }
        return isDamaged;
    }

    /// The damaged file was copied aside, since the next save overwrites what the player may want.
    void TellOfDamagedFile(const std::filesystem::path& keptAs, bool isLink) {
        EngineLog::Warning(
            isLink ? fmt::format("The preferences are a link, which is not followed. It is kept as '{}', and "
                                 "the preferences start afresh.",
                                 keptAs.string())
                   : fmt::format("The preferences are damaged. They are kept as '{}', and what could be read "
                                 "of them is used.",
                                 keptAs.string()));
        entries_[Preferences::DamagedCopyKey] = {kString, keptAs.string()};
        MarkChanged();
        SaveOrLog();  // So that a run that ends at once still tells the next one.
    }

    /// A full disk does not stop the game; the next change, and shutting down, try again.
    void SaveOrLog() {
        try {
            Save();
        } catch (const IOException& error) {
            EngineLog::Error(fmt::format("The preferences cannot be saved: {}", error.Message()));
        }
    }

    std::filesystem::path file_;
    std::optional<std::string> stored_;  ///< What the file holds, as far as this process knows.
    Disposable keeper_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool isRead_ = false;
    bool isDirty_ = false;
    bool changedThisFrame_ = false;
};

PreferenceStore& Store() {
    return GetModule<PreferenceStore>();
}

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    return Store().Has(key);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetNumber(key, kInt, defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Store().Set(key, kInt, std::to_string(value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetNumber(key, kFloat, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().Set(key, kFloat, fmt::to_string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* text = Store().Find(key, kString);
    return text ? *text : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, kString, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    Store().Delete(key);
}

void Preferences::DeleteAll() {
    Store().Clear();
}

void Preferences::Save() {
    Store().Save();
}

std::exception_ptr Preferences::CheckFile() {
    return Store().Check();
}

}  // namespace Tav
