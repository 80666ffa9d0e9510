/*
 * Turns the text of a shader file into the definition of one of its shaders, chosen by name.
 * ReadFile walks the text line by line: lines that start with @ go to Directive, #include reads
 * another text through ReadFile again, and the rest is code that AddCode appends to the vertex
 * text, the fragment text or both. Where a line lands depends on stage_ and Current(), which
 * earlier directives have set, so the order of lines matters. Finish adds a missing sub-shader or
 * pass, hands out the keywords and gives the definition away, after which the parser is spent.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/graphics/shaders/shader_definition.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/resources.h"
#include "engine/resources/value_text.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr int kMaxIncludeDepth = 16;
constexpr size_t kMaxKeywords = 64;
constexpr std::string_view kShaderDirective = "@shader ";
constexpr std::string_view kIncludeDirective = "#include";

using Words = std::vector<std::string_view>;

/// The enumerator whose place in `names` the word has.
template <class Enum>
Enum Choose(std::string_view word, std::initializer_list<std::string_view> names, const AssetLocation& at) {
    // The place in the list is the value, so `names` must follow the enumerators in order from 0.
    // With Off, Back, Front the word Back gives 1. An unknown word has no valid value, so the cast
    // below relies on Fail not returning.
    const auto found = std::ranges::find(names, word);
    if (found == names.end()) at.Fail(fmt::format("'{}' is none of {}", word, fmt::join(names, ", ")));
    return static_cast<Enum>(found - names.begin());
}

BlendFactor ParseBlendFactor(std::string_view word, const AssetLocation& at) {
    return Choose<BlendFactor>(word,
                               {"Zero", "One", "SrcColor", "OneMinusSrcColor", "SrcAlpha", "OneMinusSrcAlpha",
                                "DstColor", "OneMinusDstColor", "DstAlpha", "OneMinusDstAlpha"},
                               at);
}

BlendState ParseBlend(const Words& words, const AssetLocation& at) {
    using enum BlendFactor;
    if (words.size() == 1) {
        // Each of these leaves the target's alpha meaning coverage, so that it can be laid over something
        // else.
        constexpr BlendState kPresets[] = {{},
                                           {SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha},
                                           {One, OneMinusSrcAlpha, One, OneMinusSrcAlpha},
                                           {SrcAlpha, One, Zero, One},
                                           {DstColor, Zero, Zero, One}};
        // The names stand in the same order as kPresets; a preset added to one list needs its name
        // at the same place in the other.
        return kPresets[Choose<size_t>(words[0], {"Off", "Alpha", "Premultiplied", "Additive", "Multiply"},
                                       at)];
    }
    if (words.size() != 2 && words.size() != 4) at.Fail("a blend is a preset, or two or four factors");
    // With two factors this is 0, so alpha uses the same pair as colour. With four it is 2, so the
    // third and fourth factors are for alpha.
    const size_t alpha = words.size() - 2;
    return {ParseBlendFactor(words[0], at), ParseBlendFactor(words[1], at),
            ParseBlendFactor(words[alpha], at), ParseBlendFactor(words[alpha + 1], at)};
}

// Each letter sets the bit of its place in the list: R is 1, G is 2, B is 4 and A is 8, so "RGB"
// gives 7. Letters may come in any order, and repeating one changes nothing.
int ParseColorMask(std::string_view text, const AssetLocation& at) {
    if (text == "None") return 0;
    int mask = 0;
    for (size_t i = 0; i < text.size(); ++i)
        mask |= 1 << Choose<int>(text.substr(i, 1), {"R", "G", "B", "A"}, at);
    return mask;
}

// Null means that the text is not one to four numbers, which is no error by itself: ParseProperty
// goes on to try a colour and a texture. Components that are not given keep what Vector4 starts
// with.
std::optional<Vector4> ParseNumbers(std::string_view text) {
    const Words words = SplitWords(text);
    if (words.empty() || words.size() > 4) return std::nullopt;
    Vector4 numbers;
    for (int i = 0; i < std::ssize(words); ++i) {
        const std::optional<float> number = TryParse<float>(words[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

// The directive's trailing space is part of the match, and the line is trimmed first, so a bare
// "@shader" without a name does not count as one here.
std::optional<std::string_view> ShaderNameIn(std::string_view line) {
    line = Trim(line);
    if (!line.starts_with(kShaderDirective)) return std::nullopt;
    return Trim(line.substr(kShaderDirective.size()));
}

/// What is written before the first sub-shader or pass is inherited by each of them.
class ShaderParser {
public:
    explicit ShaderParser(std::string_view name) { definition_->name = name; }

    void ReadFile(std::string_view fileName, std::string_view text, int depth) {
        // The number is the file's index in `files`, taken before the name is added. A file that
        // is included twice gets two numbers.
        const size_t fileNumber = definition_->files.size();
        definition_->files.emplace_back(fileName);
        AssetLocation at{fileName, 0};
        // Lines ahead of the first @shader belong to whichever shader is asked for, so a file can
        // open with code and directives that its shaders share. An included text starts out wanted
        // in the same way.
        bool isWanted = true;
        for (const std::string& line : Split(text, '\n')) {
            ++at.line;
            const std::string_view trimmed = Trim(line);
            if (const auto name = ShaderNameIn(line)) {
                isWanted = *name == definition_->name;
                // A stage chosen in the shared lines or in another shader must not carry over into
                // this one.
                stage_ = Stage::Both;
            } else if (isWanted && trimmed.starts_with(kIncludeDirective)) {
                Include(trimmed.substr(kIncludeDirective.size()), at, depth);
            } else if (isWanted && trimmed.starts_with('@')) {
                // A trailing comment is cut off only when a space precedes it: "@cull Off //
                // leaves" becomes "@cull Off", while a value with // inside a word stays whole.
                Directive(Trim(trimmed.substr(0, trimmed.find(" //"))), at);
            } else if (isWanted) {
                AddCode(line, {fileNumber, at.line});
            }
        }
    }

    std::unique_ptr<ShaderDefinition> Finish(const AssetLocation& at) {
        if (keywords_.size() > kMaxKeywords) at.Fail("the shader has too many keywords");
        // These two steps ensure that there is at least one sub-shader and that the last one has a
        // pass, so a file of plain code becomes one sub-shader with one pass.
        if (definition_->subShaders.empty()) BeginSubShader();
        EndSubShader();
        for (SubShader& subShader : definition_->subShaders) {
            for (ShaderPass& pass : subShader.passes) {
                // A pass lists only the declared keywords that its own code mentions as whole
                // words. This has to wait until the end, because code and @keywords lines may come
                // in any order.
                std::ranges::copy_if(keywords_, std::back_inserter(pass.keywords), [&](PropertyId keyword) {
                    return ContainsIdentifier(pass.vertex, keyword.name()) ||
                           ContainsIdentifier(pass.fragment, keyword.name());
                });
            }
        }
        return std::move(definition_);
    }

private:
    enum class Stage { Both, Vertex, Fragment };

    // Copies the state and the code gathered so far and leaves the other members empty.
    static ShaderPass Inherit(const ShaderPass& base) {
        return {base.state, base.vertex, base.fragment, {}, {}};
    }

    // Picks what code and state directives act on: the shader's base before any sub-shader, the
    // sub-shader's base before its first pass, and otherwise the latest pass. Once a sub-shader
    // has begun, shaderBase_ no longer changes.
    ShaderPass& Current() {
        if (definition_->subShaders.empty()) return shaderBase_;
        std::vector<ShaderPass>& passes = definition_->subShaders.back().passes;
        return passes.empty() ? subShaderBase_ : passes.back();
    }

    // A sub-shader without @pass still gets one pass, made from its base. This runs whenever the
    // next sub-shader begins and once more in Finish for the last.
    void EndSubShader() {
        if (!definition_->subShaders.empty() && definition_->subShaders.back().passes.empty()) BeginPass();
    }

    void BeginSubShader() {
        EndSubShader();
        definition_->subShaders.emplace_back().tags = sharedTags_;
        // The base is reset from the shader's, so nothing written in the previous sub-shader
        // reaches this one.
        subShaderBase_ = Inherit(shaderBase_);
        stage_ = Stage::Both;
    }

    void BeginPass() {
        if (definition_->subShaders.empty()) BeginSubShader();
        // The copy comes from the sub-shader's base, not from the pass before, so passes do not
        // inherit from each other.
        definition_->subShaders.back().passes.push_back(Inherit(subShaderBase_));
        stage_ = Stage::Both;
    }

    void AddCode(const std::string& line, std::pair<size_t, int> place) {
        std::string code = line + '\n';
        // A #line is written only where the numbering breaks. Directives and includes use up a
        // line without adding code here, so the first code after a change of stage or pass gets
        // its own #line, even though the texts are separate.
        if (place != nextPlace_) {
            const int number = static_cast<int>(place.first) * ShaderDefinition::LinesPerFile + place.second;
            code = fmt::format("#line {}\n{}", number, code);
        }
        nextPlace_ = {place.first, place.second + 1};
        if (stage_ != Stage::Fragment) Current().vertex += code;
        if (stage_ != Stage::Vertex) Current().fragment += code;
    }

    void Include(std::string_view argument, const AssetLocation& at, int depth) {
        constexpr std::string_view kEnding = ".glsl\"";
        argument = Trim(argument);
        if (!argument.starts_with('"') || !argument.ends_with(kEnding)) at.Fail("expected \"name.glsl\"");
        // The shader's own file has depth 0, so includes may nest 16 deep. The limit is what ends
        // a cycle, since files already read are not remembered.
        if (depth == kMaxIncludeDepth) at.Fail("the file includes itself");
        // Drops the opening quote and the ending: "lib/noise.glsl" in quotes gives
        // shaders/lib/noise, the path without its extension that the lookup uses.
        const std::string path =
            fmt::format("shaders/{}", argument.substr(1, argument.size() - 1 - kEnding.size()));
        const Ptr<ShaderInclude> included = Resources::Load<ShaderInclude>(path);
        if (!included) at.Fail(fmt::format("there is no {}.glsl", path));
        // An included text may switch stages; the including file goes on in the stage it was in.
        const Stage stage = stage_;
        ReadFile(path + ".glsl", included->text, depth + 1);
        stage_ = stage;
    }

    void AddTags(const Words& words, const AssetLocation& at) {
        // Tags belong to a sub-shader even when they are written after one of its passes. Those
        // set before any sub-shader are collected and copied into each one as it begins.
        auto& tags = definition_->subShaders.empty() ? sharedTags_ : definition_->subShaders.back().tags;
        for (const std::string_view word : words) {
            const std::vector<std::string> pair = Split(word, '=');
            if (pair.size() != 2) at.Fail(fmt::format("'{}' is not Tag=Value", word));
            tags[pair[0]] = pair[1];
        }
    }

    // @queue, @keywords and @property apply to the whole shader wherever they stand. Names not
    // handled here are passed on as render state for whatever Current() returns.
    void Directive(std::string_view line, const AssetLocation& at) {
        const std::string_view name = line.substr(0, line.find(' '));
        const std::string_view rest = Trim(line.substr(name.size()));
        const Words words = SplitWords(rest);
        if (name == "@common") {
            stage_ = Stage::Both;
        } else if (name == "@vertex") {
            stage_ = Stage::Vertex;
        } else if (name == "@fragment") {
            stage_ = Stage::Fragment;
        } else if (name == "@pass") {
            BeginPass();
        } else if (name == "@subshader") {
            BeginSubShader();
            AddTags(words, at);
        } else if (name == "@tags") {
            AddTags(words, at);
        } else if (name == "@queue") {
            definition_->queue = ParseRenderQueue(rest, at);
        } else if (name == "@keywords") {
            for (const PropertyId keyword : words) {
                // Repeated declarations are dropped, so a keyword counts once towards the limit
                // and appears once in a pass.
                if (std::ranges::find(keywords_, keyword) == keywords_.end()) keywords_.push_back(keyword);
            }
        } else if (name == "@property") {
            if (words.size() < 2) at.Fail("a property has a name and a default");
            ParseProperty(definition_->defaults, words[0], Trim(rest.substr(words[0].size())), at);
        } else {
            StateDirective(Current().state, name, rest, at);
        }
    }

    static void StateDirective(RenderState& state, std::string_view name, std::string_view value,
                               const AssetLocation& at) {
        if (name == "@blend") {
            // The operation has a directive of its own, so it is kept while the factors are
            // replaced; @blend and @blendop can then come in either order.
            const BlendOperation operation = state.blend.operation;
            state.blend = ParseBlend(SplitWords(value), at);
            state.blend.operation = operation;
        } else if (name == "@blendop") {
            state.blend.operation =
                Choose<BlendOperation>(value, {"Add", "Subtract", "ReverseSubtract", "Min", "Max"}, at);
        } else if (name == "@depthtest") {
            state.depthTest = Choose<DepthTest>(
                value,
                {"Never", "Less", "Equal", "LessEqual", "Greater", "NotEqual", "GreaterEqual", "Always"}, at);
        } else if (name == "@depthwrite") {
            state.depthWrite = Choose<bool>(value, {"Off", "On"}, at);
        } else if (name == "@cull") {
            state.cull = Choose<CullMode>(value, {"Off", "Back", "Front"}, at);
        } else if (name == "@colormask") {
            state.colorMask = ParseColorMask(value, at);
        } else if (name == "@offset") {
            const std::optional<Vector4> numbers = ParseNumbers(value);
            if (!numbers) at.Fail("an offset is a factor and a number of units");
            state.depthOffset = numbers->xy();
        } else {
            at.Fail(fmt::format("there is no directive {}", name));
        }
    }

    std::unique_ptr<ShaderDefinition> definition_ = std::make_unique<ShaderDefinition>();
    ShaderPass shaderBase_;
    ShaderPass subShaderBase_;
    decltype(SubShader::tags) sharedTags_;
    std::vector<PropertyId> keywords_;
    Stage stage_ = Stage::Both;
    std::pair<size_t, int> nextPlace_;  ///< The file and line that would need no #line.
};

}  // namespace

// Finds the identifier only where no letter, digit or underscore touches it: FOG is found in
// "defined(FOG)" but not in "FOG_ON". After a partial match the search moves on by one character.
bool ContainsIdentifier(std::string_view source, std::string_view identifier) {
    const auto continuesAt = [&](size_t index) {
        return index < source.size() &&
               (std::isalnum(static_cast<unsigned char>(source[index])) || source[index] == '_');
    };
    for (size_t at = source.find(identifier); at != std::string_view::npos;
         at = source.find(identifier, at + 1)) {
        if ((at == 0 || !continuesAt(at - 1)) && !continuesAt(at + identifier.size())) return true;
    }
    return false;
}

// Takes a plain number, a queue's name, or a name with a shift: "Transparent-100" splits at the
// sign into the name and -100, and gives the Transparent queue less 100.
int ParseRenderQueue(std::string_view text, const AssetLocation& location) {
    if (const auto number = TryParse<int16_t>(text)) return *number;
    const std::string_view name = text.substr(0, text.find_first_of("+-"));
    const std::optional<int16_t> shift = name == text ? 0 : TryParse<int16_t>(text.substr(name.size()));
    if (!shift) location.Fail(fmt::format("'{}' is not a queue", text));
    using namespace RenderQueue;
    constexpr int kQueues[] = {Background, Geometry, AlphaTest, Transparent, Overlay};
    const auto index =
        Choose<size_t>(name, {"Background", "Geometry", "AlphaTest", "Transparent", "Overlay"}, location);
    return kQueues[index] + *shift;
}

// The forms are tried in the order numbers, colour, texture path, so text that reads as a colour
// is never looked up as a texture.
void ParseProperty(PropertySet& into, PropertyId id, std::string_view text, const AssetLocation& location) {
    if (const auto numbers = ParseNumbers(text)) return into.SetVector(id, *numbers);
    // A colour is also a texture of that colour, since only the shader's code says which is meant.
    const Words words = SplitWords(text);
    if (!words.empty() && ParseHtmlColor(words[0])) {
        const auto color = FieldReader().Parse<Color>({id.name(), std::string(text), location});
        const auto pixel = Make<Texture2D>();
        pixel->SetPixel(0, 0, color);
        into.SetTexture(id, pixel);
        return into.SetColor(id, color);
    }
    const Ptr<Texture2D> texture = Resources::Load<Texture2D>(text);
    if (!texture) location.Fail(fmt::format("'{}' is no number, colour or texture", text));
    into.SetTexture(id, texture);
}

// Names come in the order of the file, repeats included. Included files are not followed.
std::vector<std::string> ListShaderNames(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string& line : Split(text, '\n')) {
        if (const auto name = ShaderNameIn(line)) names.emplace_back(*name);
    }
    return names;
}

Ptr<Shader> ParseShader(std::string_view name, std::string_view fileName, std::string_view text) {
    ShaderParser parser(name);
    parser.ReadFile(fileName, text, 0);
    return Make<Shader>(parser.Finish({fileName, 1}));
}

}  // namespace Tav
