#include "engine/platform/Store.h"

#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonError.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/OverlayPanel.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace eng {

// The price configuration, "Config/Prices": the store's behaviour and every product on sale.
class StorePrices : public Asset {
  ENG_TYPE(StorePrices)
public:
  void Reflect(Fields& fields) override {
    settings.Reflect(fields);
    fields.Field("products", products);
  }

  Store::Settings settings;
  std::vector<StoreProduct> products;
};

ENG_REGISTER_ASSET(StorePrices);

namespace {

// Over the ad panel: a purchase asked for while an ad shows is what the player looks at next.
constexpr int PanelSortingOrder = overlay::SortingOrder + 1;

// How long a ledger that could not be written waits before the next try: a grant that is not on
// disk is owed again at the next start, so the store does not wait for the next purchase.
constexpr double LedgerRetrySeconds = 5.0;

// A ledger is a few hundred bytes a purchase; anything this large was not written by the store.
constexpr std::uintmax_t MaxLedgerBytes = 4 * 1024 * 1024;

// Currencies whose prices have no minor unit, so "500 JPY" and not "500.00 JPY".
constexpr std::array<std::string_view, 6> WholeCurrencies = {"CLP", "ISK", "JPY", "KRW", "UGX", "VND"};

enum class Stage { None, Asking, Processing };

struct Panel {
  Ref<GameObject> root;
  Stage stage = Stage::None;
  std::string productId;
  std::function<void(PurchaseResult, const StoreReceipt*)> done;
  double resultAt = 0.0;               // real time of the result, once confirmed
  std::optional<StoreReceipt> receipt; // written at the confirm; none for a failing purchase
  int failureCode = 0;
};

struct Restore {
  double answerAt = 0.0;
  std::function<void(std::vector<StoreReceipt>)> done;
};

struct State {
  Store::Settings settings;
  bool initialized = false;
  bool initTried = false;
  std::vector<StoreProduct> products;
  bool ledgerRead = false;
  bool ledgerDamaged = false;
  bool ledgerUnsaved = false; // the last write failed; the next change or retry writes it all again
  double ledgerRetryAt = 0.0; // real time of the next retry
  std::vector<StoreReceipt> receipts;
  int receiptsMade = 0; // this run's receipts, for their ids
  Panel panel;
  std::vector<Restore> restores;
  int lastFailureCode = 0;
  // Answers wait here for the next tick, as a store's SDK hands them to the main thread later.
  std::vector<std::function<void()>> queued;
};

State& S() {
  static State state;
  return state;
}

[[maybe_unused]] const bool resetRegistered = RunWideState::OnReset([] { S() = State{}; });
[[maybe_unused]] const bool tickRegistered = Engine::AddSystem(FrameStage::Input, [] { Store::Tick(); });

void Queue(std::function<void()> call) { S().queued.push_back(std::move(call)); }

void Report(const std::function<void(PurchaseResult, const StoreReceipt*)>& done, PurchaseResult result,
            const StoreReceipt* receipt) {
  if (done)
    done(result, receipt);
}

// Calls that need the products or the ledger work without an explicit Init; a missing
// configuration is tried (and reported) once a run, not at every call.
void Ready() {
  if (!S().initialized && !S().initTried)
    Store::Init();
}

double WallSeconds() { return std::chrono::duration<double>(WallClock::Now().time_since_epoch()).count(); }

// ---- the products ----

std::string ProductProblem(const StoreProduct& product, const std::set<std::string>& seen) {
  if (product.id.empty())
    return "no id";
  if (seen.contains(product.id))
    return "a second product with this id";
  if (!std::isfinite(product.price) || product.price < 0.0)
    return fmt::format("price {} is not an amount", product.price);
  const bool code =
      product.currency.size() == 3 && std::all_of(product.currency.begin(), product.currency.end(),
                                                  [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!code)
    return fmt::format("currency \"{}\" is not an ISO 4217 code", product.currency);
  return {};
}

// The configuration's products that can be sold; the others are reported and left out, so one
// mistyped price does not close the whole shop.
std::vector<StoreProduct> SellableProducts(const std::string& path, std::vector<StoreProduct> products) {
  std::vector<StoreProduct> sellable;
  std::set<std::string> seen;
  for (size_t index = 0; index < products.size(); ++index) {
    StoreProduct& product = products[index];
    const std::string problem = ProductProblem(product, seen);
    if (!problem.empty()) {
      Log::Error("store: {}: products[{}] \"{}\": {}; not on sale", path, index, product.id, problem);
      continue;
    }
    if (product.title.empty())
      product.title = product.id;
    seen.insert(product.id);
    sellable.push_back(std::move(product));
  }
  return sellable;
}

// ---- the ledger ----

std::filesystem::path LedgerFile() {
  return std::filesystem::path(DataFolder::Path()) / Store::LedgerFileName;
}

// The receipts of a ledger's text, or why it is damaged. Any doubt makes the whole ledger
// damaged: a receipt read wrong could grant twice or hand out what nobody paid for.
std::vector<StoreReceipt> ParseLedger(const std::string& text, std::string& problem) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    problem = "not JSON";
    return {};
  }
  if (!json.is_object() || !json.contains("receipts") || !json["receipts"].is_array()) {
    problem = "no list of receipts";
    return {};
  }
  std::vector<StoreReceipt> receipts;
  std::set<std::string> ids;
  for (const nlohmann::json& item : json["receipts"]) {
    const std::string where = fmt::format("receipt {}", receipts.size());
    if (!item.is_object() || !item.contains("receiptId") || !item.contains("productId")) {
      problem = where + " is not a receipt";
      return {};
    }
    StoreReceipt receipt;
    try {
      Fields fields(item, Fields::ReadingSave{});
      receipt.Reflect(fields);
    } catch (const JsonError& error) {
      problem = where + ": " + error.what();
      return {};
    }
    if (receipt.receiptId.empty() || receipt.productId.empty()) {
      problem = where + " has an empty id";
      return {};
    }
    if (!ids.insert(receipt.receiptId).second) {
      problem = where + " repeats the id " + receipt.receiptId;
      return {};
    }
    receipts.push_back(std::move(receipt));
  }
  return receipts;
}

void ReadLedger() {
  State& s = S();
  if (s.ledgerRead)
    return;
  s.ledgerRead = true;
  const std::filesystem::path file = LedgerFile();
  std::error_code error;
  if (!std::filesystem::exists(file, error))
    return;
  std::string problem;
  std::optional<std::string> text;
  if (!std::filesystem::is_regular_file(file, error))
    problem = "not a file";
  else if (const std::uintmax_t size = std::filesystem::file_size(file, error);
           error || size > MaxLedgerBytes)
    problem = error ? "unreadable" : fmt::format("{} bytes", size);
  else if (!(text = ReadFile(file)))
    problem = "unreadable";
  std::vector<StoreReceipt> receipts =
      problem.empty() ? ParseLedger(*text, problem) : std::vector<StoreReceipt>{};
  if (problem.empty()) {
    s.receipts = std::move(receipts);
    return;
  }
  s.ledgerDamaged = true;
  const std::string aside = SetAsideDamaged(file);
  Log::Error("store: receipt ledger {} is damaged ({}); it grants nothing; {}", file.string(), problem,
             aside.empty() ? "set aside as " + DamagedCopyPath(file).string() : aside);
}

std::string LedgerText(const std::vector<StoreReceipt>& receipts) {
  SaveWriter json = SaveWriter::object();
  SaveWriter& list = json["receipts"] = SaveWriter::array();
  for (StoreReceipt receipt : receipts) {
    SaveWriter item = SaveWriter::object();
    Fields fields(item);
    receipt.Reflect(fields);
    list.push_back(std::move(item));
  }
  return json.dump(1) + "\n";
}

// Writes the ledger as it is in memory; false (logged once a streak) when it could not be.
bool SaveLedger() {
  State& s = S();
  std::string error;
  if (!DataFolder::Ensure())
    error = "no data folder";
  else
    error = WriteFileAtomic(LedgerFile(), LedgerText(s.receipts));
  if (error.empty()) {
    if (s.ledgerUnsaved)
      Log::Info("store: receipt ledger saved again");
    s.ledgerUnsaved = false;
    return true;
  }
  if (!s.ledgerUnsaved)
    Log::Error("store: receipt ledger not saved: {}; tried again every {} s", error, LedgerRetrySeconds);
  s.ledgerUnsaved = true;
  s.ledgerRetryAt = Time::RealNow() + LedgerRetrySeconds;
  return false;
}

std::string NewReceiptId(double time) {
  State& s = S();
  std::string id;
  do {
    id = fmt::format("local-{}-{}", static_cast<long long>(time * 1000.0), ++s.receiptsMade);
  } while (std::any_of(s.receipts.begin(), s.receipts.end(),
                       [&id](const StoreReceipt& receipt) { return receipt.receiptId == id; }));
  return id;
}

// ---- the panel ----

ui::Text* PanelWords(const char* name) {
  const Panel& panel = S().panel;
  if (!panel.root)
    return nullptr;
  Transform* found = panel.root->GetTransform().Find(std::string("Backdrop/Card/") + name);
  return found ? found->Owner().GetComponent<ui::Text>() : nullptr;
}

GameObject* PanelControl(const char* name) {
  const Panel& panel = S().panel;
  if (!panel.root || panel.stage != Stage::Asking)
    return nullptr;
  Transform* found = panel.root->GetTransform().Find(std::string("Backdrop/Card/") + name);
  return found ? &found->Owner() : nullptr;
}

void BuildPanel(Panel& panel, const StoreProduct& product) {
  GameObject* body = overlay::Open(Store::PanelName, PanelSortingOrder);
  panel.root = &body->GetTransform().Parent()->Owner();
  auto* cardRect = overlay::Place(body, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {940.f, 860.f}, {0.f, 0.f});
  auto* card = cardRect->Owner().AddComponent<ui::Image>();
  card->SetColor({0.17f, 0.2f, 0.27f, 1.f});
  card->SetCornerRadius(48.f);
  GameObject* inside = &cardRect->Owner();
  overlay::Words(inside, "StoreHeading", "Confirm your purchase", 52.f, {0.f, 335.f})
      ->SetColor({0.78f, 0.82f, 0.9f, 1.f});
  ui::Text* title = overlay::Words(inside, Store::TitleName, product.title, 68.f, {0.f, 200.f});
  title->SetBold(true);
  title->SetWrap(true); // a member's price makes the longest titles two lines
  title->Owner().GetComponent<ui::RectTransform>()->SetSizeDelta({860.f, 170.f});
  overlay::Words(inside, Store::PriceName, Store::PriceText(product), 104.f, {0.f, 20.f})
      ->SetColor({1.f, 0.84f, 0.3f, 1.f});
  overlay::Words(inside, Store::StatusName, "Local store: no money changes hands", 36.f, {0.f, -110.f})
      ->SetColor({0.65f, 0.7f, 0.78f, 1.f});
  ui::Button* cancel = overlay::Control(inside, Store::CancelName, "Cancel", {0.5f, 0.5f}, {380.f, 140.f},
                                        {-215.f, -290.f}, {0.36f, 0.38f, 0.45f, 1.f});
  cancel->OnClick().Add([] { Store::Cancel(); });
  ui::Button* confirm = overlay::Control(inside, Store::ConfirmName, "Buy", {0.5f, 0.5f}, {380.f, 140.f},
                                         {215.f, -290.f}, {0.16f, 0.66f, 0.34f, 1.f});
  confirm->OnClick().Add([] { Store::Confirm(); });
  for (ui::Button* button : {cancel, confirm})
    button->Owner().GetComponent<ui::Image>()->SetCornerRadius(32.f);
}

void ShowProcessing() {
  const Panel& panel = S().panel;
  if (!panel.root)
    return;
  for (const char* name : {Store::ConfirmName, Store::CancelName})
    if (Transform* control = panel.root->GetTransform().Find(std::string("Backdrop/Card/") + name))
      control->Owner().SetActive(false);
  if (ui::Text* status = PanelWords(Store::StatusName)) {
    status->SetText("Processing...");
    status->SetFontSize(56.f);
    status->Owner().GetComponent<ui::RectTransform>()->SetAnchoredPosition(
        {0.f, -220.f}); // where the buttons were
    status->SetColor({1.f, 1.f, 1.f, 1.f});
  }
}

// Takes the panel off the screen and hands back what its purchase needs to report.
Panel ClosePanel() {
  Panel panel = std::move(S().panel);
  S().panel = Panel{};
  if (panel.root)
    Engine::Destroy(panel.root.Get());
  return panel;
}

void Finish() {
  Panel panel = ClosePanel();
  if (panel.receipt) {
    Log::Info("store: {} purchased, receipt {}", panel.productId, panel.receipt->receiptId);
    Report(panel.done, PurchaseResult::Purchased, &*panel.receipt);
    return;
  }
  S().lastFailureCode = panel.failureCode;
  Log::Info("store: {} failed with code {}", panel.productId, panel.failureCode);
  Report(panel.done, PurchaseResult::Failed, nullptr);
}

bool IsKept(const StoreReceipt& receipt) {
  const StoreProduct* product = Store::Product(receipt.productId);
  return product && product->kept;
}

} // namespace

void StoreProduct::Reflect(Fields& fields) {
  fields.Field("id", id);
  fields.Field("title", title);
  fields.Field("price", price);
  fields.Field("currency", currency);
  fields.Field("kept", kept);
}

void StoreReceipt::Reflect(Fields& fields) {
  fields.Field("receiptId", receiptId);
  fields.Field("productId", productId);
  fields.Field("time", time);
  fields.Field("granted", granted);
}

void Store::Settings::Reflect(Fields& fields) {
  fields.Field("processSeconds", processSeconds);
  fields.Field("restoreSeconds", restoreSeconds);
  fields.Field("failureCode", failureCode);
  fields.Field("cancelEverything", cancelEverything);
}

Store::Settings& Store::Control() { return S().settings; }

bool Store::Init() {
  State& s = S();
  if (s.initialized)
    return true;
  s.initTried = true;
  ReadLedger();
  const std::string path = s.settings.configPath;
  std::string error;
  auto prices = std::dynamic_pointer_cast<StorePrices>(Loader::LoadAsset(path, error));
  if (!prices) {
    Log::Error("store: no price configuration {}: {}; nothing is on sale", path,
               error.empty() ? "missing" : error);
    return false;
  }
  s.settings = prices->settings;
  s.settings.configPath = path;
  s.products = SellableProducts(path, std::move(prices->products));
  s.initialized = true;
  return true;
}

bool Store::IsInitialized() { return S().initialized; }

const StoreProduct* Store::Product(const std::string& id) {
  Ready();
  const auto& products = S().products;
  auto found =
      std::find_if(products.begin(), products.end(), [&id](const StoreProduct& p) { return p.id == id; });
  return found == products.end() ? nullptr : &*found;
}

const std::vector<StoreProduct>& Store::Products() {
  Ready();
  return S().products;
}

std::string Store::PriceText(const StoreProduct& product) {
  const bool whole =
      std::find(WholeCurrencies.begin(), WholeCurrencies.end(), product.currency) != WholeCurrencies.end();
  return whole ? fmt::format("{:.0f} {}", product.price, product.currency)
               : fmt::format("{:.2f} {}", product.price, product.currency);
}

bool Store::Purchase(const std::string& productId,
                     std::function<void(PurchaseResult, const StoreReceipt*)> done) {
  State& s = S();
  const StoreProduct* product = Product(productId);
  if (!product) {
    Log::Error("store: no product \"{}\" on sale", productId);
    return false;
  }
  if (s.panel.stage != Stage::None) {
    Log::Info("store: {} refused: the purchase of {} is still open", productId, s.panel.productId);
    return false;
  }
  if (s.settings.cancelEverything) {
    Queue([done = std::move(done)] { Report(done, PurchaseResult::Cancelled, nullptr); });
    return true;
  }
  s.panel.stage = Stage::Asking;
  s.panel.productId = productId;
  s.panel.done = std::move(done);
  BuildPanel(s.panel, *product);
  return true;
}

int Store::LastFailureCode() { return S().lastFailureCode; }

bool Store::PanelOpen() { return S().panel.stage != Stage::None; }

GameObject* Store::ConfirmControl() { return PanelControl(ConfirmName); }
GameObject* Store::CancelControl() { return PanelControl(CancelName); }

void Store::Confirm() {
  State& s = S();
  Panel& panel = s.panel;
  if (panel.stage != Stage::Asking)
    return;
  panel.stage = Stage::Processing;
  panel.resultAt = Time::RealNow() + s.settings.processSeconds;
  ShowProcessing();
  if (s.settings.failureCode != 0) {
    panel.failureCode = s.settings.failureCode;
    return;
  }
  // The payment is taken now: the receipt is on disk before anyone hears of it, so a kill from
  // here on leaves it pending for the next start, and a receipt that cannot be written is no sale.
  ReadLedger();
  const double time = WallSeconds();
  StoreReceipt receipt{NewReceiptId(time), panel.productId, time, false};
  s.receipts.push_back(receipt);
  if (!SaveLedger()) {
    s.receipts.pop_back();
    panel.failureCode = LedgerFailureCode;
    return;
  }
  panel.receipt = std::move(receipt);
}

void Store::Cancel() {
  if (S().panel.stage != Stage::Asking)
    return;
  Panel panel = ClosePanel();
  Log::Info("store: {} cancelled", panel.productId);
  Queue([done = std::move(panel.done)] { Report(done, PurchaseResult::Cancelled, nullptr); });
}

std::string Store::PanelText(const char* name) {
  const ui::Text* text = PanelWords(name);
  return text ? text->GetText() : std::string();
}

std::vector<StoreReceipt> Store::PendingGrants() {
  Ready();
  const State& s = S();
  std::vector<StoreReceipt> pending;
  const std::string inFlight = s.panel.receipt ? s.panel.receipt->receiptId : std::string();
  for (const StoreReceipt& receipt : s.receipts)
    if (!receipt.granted && receipt.receiptId != inFlight)
      pending.push_back(receipt);
  return pending;
}

void Store::MarkGranted(const std::string& receiptId) {
  Ready();
  State& s = S();
  auto found = std::find_if(s.receipts.begin(), s.receipts.end(), [&receiptId](const StoreReceipt& receipt) {
    return receipt.receiptId == receiptId;
  });
  if (found == s.receipts.end()) {
    Log::Error("store: no receipt {} to mark granted", receiptId);
    return;
  }
  if (found->granted)
    return;
  found->granted = true;
  SaveLedger();
}

bool Store::LedgerDamaged() {
  Ready();
  return S().ledgerDamaged;
}

void Store::RestorePurchases(std::function<void(std::vector<StoreReceipt>)> done) {
  Ready();
  S().restores.push_back({Time::RealNow() + S().settings.restoreSeconds, std::move(done)});
}

std::string Store::LedgerPath() { return LedgerFile().string(); }

void Store::Tick() {
  State& s = S();
  // The panel may have gone with a reset of the world (tests) rather than a tap: a question
  // nobody can answer any more is a no, a payment already taken still reports.
  if (s.panel.stage == Stage::Asking && !s.panel.root)
    Cancel();
  std::vector<std::function<void()>> calls;
  calls.swap(s.queued);
  for (auto& call : calls)
    call();

  const double now = Time::RealNow();
  if (s.ledgerUnsaved && now >= s.ledgerRetryAt)
    SaveLedger();
  if (s.panel.stage == Stage::Processing && now >= s.panel.resultAt)
    Finish();
  std::vector<Restore> due;
  auto waiting = std::stable_partition(s.restores.begin(), s.restores.end(),
                                       [now](const Restore& restore) { return now < restore.answerAt; });
  std::move(waiting, s.restores.end(), std::back_inserter(due));
  s.restores.erase(waiting, s.restores.end());
  for (Restore& restore : due) {
    std::vector<StoreReceipt> kept;
    std::copy_if(s.receipts.begin(), s.receipts.end(), std::back_inserter(kept), IsKept);
    Log::Info("store: restored {} kept purchases", kept.size());
    if (restore.done)
      restore.done(std::move(kept));
  }
}

} // namespace eng
