/*
 * Loads scenes and templates in stages and remembers the outcome for each file. ReadPlan parses a
 * document into a plan, ObjectBuilder makes objects from the plan, and Resolve then fills in their
 * references, which may pull in further templates through TemplateTargetsFor. Plans and templates
 * each have a cache whose state is set to Reading before nested work starts, so a request that
 * comes back to the same resource is noticed instead of recursing forever. Problems are first
 * gathered in a local list, and a scene or template root is returned to the caller only if that
 * list stays empty.
 */
#include "engine/content/ContentLibrary.h"

#include <utility>

#include <fmt/format.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/JsonParser.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Head of a chain linked through previous_, so destroying the newest library makes the one before
// it current again.
ContentLibrary* g_current = nullptr;

// The file's "kind", or empty.
std::string KindOf(const nlohmann::json& document) {
  if (!document.is_object()) return {};
  const auto kind = document.find("kind");
  return kind != document.end() && kind->is_string() ? kind->get<std::string>() : std::string();
}
}  // namespace

// What is known about one document file. The plan is kept for Failed too, when the file parsed,
// because building it can turn up problems in its setting values.
struct ContentLibrary::PlanEntry {
  State state = State::Unread;
  std::shared_ptr<const DocumentPlan> plan;
  std::string kind;      // for WrongKind
  ContentErrors errors;  // the file's own problems, for Failed
};

// One template and its built objects. The entry's own state says whether they can be used, while
// plan.state keeps the cause, such as Missing, after state has become Failed.
struct ContentLibrary::TemplateEntry {
  State state = State::Unread;  // Reading while being built: its objects exist, its refs may not
  PlanResult plan;              // why it failed, when it did
  std::unique_ptr<GameObject> root;
  IdMap ids;  // ids of the template file, and "" for the root
  ContentErrors errors;
  bool logged = false;
};

// The helpers need each other, so they are joined by lambdas that capture this: reader_ asks for
// nested template plans, values_ fetches assets, and assets_ reads values back through
// ReadAssetValue. The values_ lambda names assets_, which is constructed later, so it must not be
// called before construction ends.
ContentLibrary::ContentLibrary(World& world, std::unique_ptr<ContentSource> source, const AssetLoaderRegistry& loaders,
                               const RecordCheckRegistry& checks)
    : world_(world),
      source_(std::move(source)),
      loaders_(loaders),
      reader_(world.registry(), layers_,
              [this](std::string_view path, const std::string& file, const std::string& pointer,
                     ContentErrors& errors) { return TemplatePlanFor(path, file, pointer, errors); }),
      values_(world.registry(), layers_, checks,
              [this](std::string_view path, std::type_index type, const std::string& file, const std::string& pointer,
                     ContentErrors& errors) { return assets_.Fetch(path, type, file, pointer, errors); }),
      builder_(world, values_),
      assets_(*source_, loaders,
              [this](const nlohmann::json& value, const ValueType& type, void* field, const std::string& file,
                     const std::string& pointer,
                     ContentErrors& errors) { return ReadAssetValue(value, type, field, file, pointer, errors); }) {
  previous_ = g_current;
  g_current = this;
}

ContentLibrary::~ContentLibrary() {
  templates_.clear();
  if (g_current == this) g_current = previous_;
}

ContentLibrary* ContentLibrary::Current() { return g_current; }

const TypeRegistry& ContentLibrary::registry() const { return world_.registry(); }

// The two files are handled independently: a problem in layers.json does not stop build.json from
// being read, and a table that loaded is kept even when the other did not.
bool ContentLibrary::LoadSettings(ContentErrors& errors) {
  const std::size_t before = errors.size();
  // These two files are known by their names and carry no "kind".
  auto read = [&](const std::string& file) -> std::optional<nlohmann::json> {
    ContentSource::Loaded loaded = source_->Load(file);
    if (!loaded.text) {
      errors.Add(file, "", fmt::format("the file in {} {}", source_->Describe(), loaded.problem));
      return std::nullopt;
    }
    return JsonParser::Parse(*loaded.text, file, errors);
  };
  if (auto document = read("layers.json")) {
    // The physics module owns the layer table's format.
    if (auto table = LayerTable::FromJson(*document, "layers.json", errors)) layers_ = *table;
  }
  if (auto document = read("build.json"))
    if (auto build = BuildSettings::FromJson(*document, "build.json", errors)) build_ = std::move(*build);
  return errors.size() == before;
}

// ---------------------------------------------------------------- documents

ContentLibrary::PlanResult ContentLibrary::ReadPlan(const std::string& file, std::string_view kind,
                                                    ContentErrors& errors) {
  // The entry is held by pointer in a map whose nodes do not move, so this reference stays valid
  // while nested templates add entries to plans_.
  std::unique_ptr<PlanEntry>& slot = plans_[file];
  if (!slot) slot = std::make_unique<PlanEntry>();
  PlanEntry& entry = *slot;
  if (entry.state == State::Reading) {
    // Only templates nest; the chain runs from the first read of this file to here.
    std::string chain;
    // Files read before the cycle starts are left out: with X, A and B in reading_ and A asked for
    // again, the chain is A -> B -> A.
    bool inChain = false;
    for (const std::string& f : reading_) {
      inChain = inChain || f == file;
      if (inChain) chain += f + " -> ";
    }
    return PlanResult{State::Reading, nullptr, chain + file};
  }
  if (entry.state == State::Unread) {
    std::optional<std::string> text = source_->Read(file);
    if (!text) {
      entry.state = State::Missing;
    } else {
      ContentErrors own;
      std::optional<nlohmann::json> document = JsonParser::Parse(*text, file, own);
      const std::string found = document ? KindOf(*document) : std::string();
      // A document without a usable kind is not WrongKind; it goes on to the reader for the
      // expected kind.
      if (document && !found.empty() && found != kind) {
        entry.state = State::WrongKind;
        entry.kind = found;
      } else {
        // Both marks must be set before the reader runs, since a nested template calls back
        // through TemplatePlanFor into this function, which finds and describes a cycle by them.
        entry.state = State::Reading;
        reading_.push_back(file);
        if (document)
          entry.plan = std::make_shared<const DocumentPlan>(
              kind == "scene" ? reader_.ReadScene(*document, file, own) : reader_.ReadTemplate(*document, file, own));
        reading_.pop_back();
        entry.state = own.empty() ? State::Ready : State::Failed;
        entry.errors = std::move(own);
      }
    }
  }
  if (entry.state == State::Failed) errors.Append(entry.errors);
  return PlanResult{entry.state, entry.plan, entry.kind};
}

std::shared_ptr<const DocumentPlan> ContentLibrary::TemplatePlanFor(std::string_view path, const std::string& file,
                                                                    const std::string& pointer, ContentErrors& errors) {
  // For a Failed template ReadPlan adds the file's own problems; the switch then adds one more at
  // the place that refers to it.
  const PlanResult result = ReadPlan(ContentPaths::FileOf(path), "template", errors);
  switch (result.state) {
    case State::Ready: return result.plan;
    case State::Reading:
      errors.Add(file, pointer, fmt::format("template instances form a cycle: {}", result.detail));
      break;
    case State::Missing:
      errors.Add(file, pointer, fmt::format("no template '{}' ({} does not exist)", path, ContentPaths::FileOf(path)));
      break;
    case State::WrongKind:
      errors.Add(file, pointer, fmt::format("'{}' is a {} file, not a template", path, result.detail));
      break;
    default: errors.Add(file, pointer, fmt::format("the template '{}' did not load", path)); break;
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

std::optional<std::vector<std::unique_ptr<GameObject>>> ContentLibrary::BuildScene(std::string_view name,
                                                                                   ContentErrors& errors) {
  const std::string file = BuildSettings::SceneFile(name);
  ContentErrors own;
  const PlanResult result = ReadPlan(file, "scene", own);
  if (result.state == State::Missing)
    own.Add(file, "", fmt::format("the scene file does not exist in {}", source_->Describe()));
  if (result.state == State::WrongKind)
    own.Add(file, "/kind", fmt::format("expected \"scene\", this is a {} file", result.detail));
  // Failed is let through when there is a plan. Its problems are already in own, so the scene is
  // refused further down whatever building finds.
  if (!result.plan || (result.state != State::Ready && result.state != State::Failed)) {
    errors.Append(own);
    return std::nullopt;
  }
  // A plan with problems is still built, to find the problems of its setting values too.
  BuiltDocument built = builder_.Build(*result.plan, own);
  builder_.Resolve(
      built,
      [this](std::string_view path, const std::string& f, const std::string& p, ContentErrors& e) {
        return TemplateTargetsFor(path, f, p, e);
      },
      own);
  if (!own.empty()) {
    errors.Append(own);
    return std::nullopt;  // `built` and its objects die here, never seen by the world
  }
  return std::move(built.roots);
}

// ---------------------------------------------------------------- templates

ContentLibrary::TemplateEntry& ContentLibrary::BuildTemplate(std::string_view path, ContentErrors& errors) {
  std::unique_ptr<TemplateEntry>& slot = templates_[std::string(path)];
  if (!slot) slot = std::make_unique<TemplateEntry>();
  TemplateEntry& entry = *slot;
  if (entry.state == State::Failed) errors.Append(entry.errors);
  if (entry.state != State::Unread) return entry;

  ContentErrors own;
  entry.plan = ReadPlan(ContentPaths::FileOf(path), "template", own);
  // Exactly one root is required, because LoadTemplate returns a single object and front() is
  // taken below.
  if (!entry.plan.plan || entry.plan.plan->roots.size() != 1 ||
      (entry.plan.state != State::Ready && entry.plan.state != State::Failed)) {
    entry.state = State::Failed;
    entry.errors = std::move(own);
    errors.Append(entry.errors);
    return entry;
  }
  // A plan with problems is still built (and then dropped), to find its value problems too.
  entry.state = State::Reading;
  BuiltDocument built = builder_.Build(*entry.plan.plan, own);
  // The entry takes over root and ids before Resolve, because a template built during that step
  // may refer back to this one.
  entry.root = std::move(built.roots.front());
  entry.ids = built.scopes.front();
  entry.ids[""] = IdTarget{entry.root.get(), nullptr};
  // References to this template from templates it refers to see its objects while it builds.
  builder_.Resolve(
      built,
      [this](std::string_view p, const std::string& f, const std::string& ptr, ContentErrors& e) {
        return TemplateTargetsFor(p, f, ptr, e);
      },
      own);
  if (!own.empty()) {
    // The ids point into the object tree, so they are dropped together with it.
    entry.root.reset();
    entry.ids.clear();
    entry.state = State::Failed;
    entry.errors = std::move(own);
    errors.Append(entry.errors);
    return entry;
  }
  entry.state = State::Ready;
  return entry;
}

// Returns the targets that a reference into a template may name. Reading counts as usable here,
// unlike in LoadTemplate, because a reference needs only an object's address, not its finished
// references. If A refers to B and B to A, B is completed with A's ids while A is still being
// resolved.
const IdMap* ContentLibrary::TemplateTargetsFor(std::string_view path, const std::string& file,
                                                const std::string& pointer, ContentErrors& errors) {
  TemplateEntry& entry = BuildTemplate(path, errors);
  if (entry.state == State::Ready || entry.state == State::Reading) return &entry.ids;
  switch (entry.plan.state) {
    case State::Missing:
      errors.Add(file, pointer, fmt::format("no template '{}' ({} does not exist)", path, ContentPaths::FileOf(path)));
      break;
    case State::WrongKind:
      errors.Add(file, pointer, fmt::format("'{}' is a {} file, not a template", path, entry.plan.detail));
      break;
    default: errors.Add(file, pointer, fmt::format("the template '{}' did not load", path)); break;
  }
  return nullptr;
}

GameObject* ContentLibrary::LoadTemplate(std::string_view path, ContentErrors& errors) {
  const std::string file = ContentPaths::FileOf(path);
  if (!ContentPaths::IsValidResourcePath(path)) {
    errors.Add(std::string(path), "", "not a valid resource path");
    return nullptr;
  }
  TemplateEntry& entry = BuildTemplate(path, errors);
  if (entry.state == State::Ready) return entry.root.get();
  if (entry.state == State::Reading) return nullptr;  // asked for while it builds (a cycle of code)
  // For both causes entry.state is just Failed, so plan.state tells them apart. They are reported
  // here because ReadPlan adds problems only for files that were read and found broken.
  if (entry.plan.state == State::Missing)
    errors.Add(file, "", fmt::format("no template '{}' (the file does not exist)", path));
  if (entry.plan.state == State::WrongKind)
    errors.Add(file, "/kind", fmt::format("expected \"template\", this is a {} file", entry.plan.detail));
  return nullptr;
}

GameObject* ContentLibrary::LoadTemplate(std::string_view path) {
  ContentErrors errors;
  GameObject* root = LoadTemplate(path, errors);
  if (!root) {
    // Each broken template is logged once; game code may ask for it again and again.
    auto it = templates_.find(path);
    // An invalid path is refused before it gets an entry, so there is no logged flag for it and
    // each request logs it.
    if (it == templates_.end()) errors.Log();
    else if (!std::exchange(it->second->logged, true)) errors.Log();
  }
  return root;
}

std::vector<GameObject*> ContentLibrary::LoadTemplates(std::string_view folder) {
  std::vector<GameObject*> roots;
  const std::string prefix = std::string(folder) + "/";
  for (const std::string& file : source_->List()) {
    // The 5 is the length of .json. For the folder templates the prefix has 10 characters, so a
    // file name needs at least 16, which rules out templates/.json with its empty name. The test
    // also keeps the substr and compare calls in range.
    if (file.size() <= prefix.size() + 5 ||
        !ContentPaths::SameIgnoringCase(std::string_view(file).substr(0, prefix.size()), prefix))
      continue;
    if (file.compare(file.size() - 5, 5, ".json") != 0 || file.find('/', prefix.size()) != std::string::npos) continue;
    const std::string path = file.substr(0, file.size() - 5);
    ContentErrors ignored;
    // This read only sorts out other kinds. The plan is cached, so LoadTemplate does not parse the
    // file again, and it reports a broken template itself.
    if (ReadPlan(file, "template", ignored).state == State::WrongKind) continue;
    if (GameObject* root = LoadTemplate(path)) roots.push_back(root);
  }
  return roots;
}

// ---------------------------------------------------------------- assets

bool ContentLibrary::ReadAssetValue(const nlohmann::json& value, const ValueType& type, void* field,
                                    const std::string& file, const std::string& pointer, ContentErrors& errors) {
  PendingValues pending;
  // References met while reading are collected in pending and settled right here, as an asset has
  // no later Resolve step.
  bool ok = values_.Read(value, type, field, 0, file, pointer, errors, pending);
  for (const PendingRef& ref : pending.refs) {
    if (ref.templatePath.empty()) {
      errors.Add(ref.file, ref.pointer, "an asset file has no objects; refer to a template with {\"template\": path}");
      ok = false;
      continue;
    }
    const IdMap* ids = TemplateTargetsFor(ref.templatePath, ref.file, ref.pointer, errors);
    if (!ids) {
      ok = false;
      continue;
    }
    auto it = ids->find(ref.id);
    if (it == ids->end()) {
      errors.Add(ref.file, ref.pointer,
                 fmt::format("the template '{}' has no object or component with id '{}'", ref.templatePath, ref.id));
      ok = false;
      continue;
    }
    ok &= values_.Assign(ref, it->second, errors);
  }
  // RunChecks stands first so that it runs, and can report, even when a reference has failed; with
  // ok in front the short circuit would skip it.
  return ObjectBuilder::RunChecks(pending.checks, errors) && ok;
}

}  // namespace engine
