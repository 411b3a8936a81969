#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/services/EventParameters.h"
#include "game/services/PurchaseService.h"

class Profile;
class DataBase;
class ZK_IAdsService;

// The root object of the game: lives for the whole process and owns the player's profile, the
// registry of data assets and the long-lived services. Everything reaches them through Instance().
class ZK_GameMaster : public eng::Component {
  ENG_TYPE(ZK_GameMaster)
public:
  // The stage of the long-term progression, saved in the profile.
  struct GamePhase {
    enum class PhaseType { None = 0, Level = 1, MiniGame = 2, Building = 3 };

    PhaseType Current = PhaseType::Level;
    PhaseType Prev = PhaseType::None;
    bool Done = false;

    static const std::vector<PhaseType> PhaseQueue;

    void StartPhase(PhaseType phase);
    void SetPhase(PhaseType phase);
    void StartNextPhase();
    void CompletePhase();
    // The saved record, or a new one.
    static GamePhase Get();
    static void Save(const GamePhase& phase);
    void Save() const { Save(*this); }

    void Reflect(eng::Fields& fields);
  };

  ZK_GameMaster();
  ~ZK_GameMaster() override;
  void Reflect(eng::Fields& fields) override;

  // The one game master, found among the loaded objects or created from its template.
  static ZK_GameMaster* Instance();
  static bool HasInstance();
  DataBase* Data() const { return _data.get(); }
  // The ad service made in the creation sequence, or null before it (and in tests that make none).
  ZK_IAdsService* AdsService() const { return _adsService; }
  void SetAdsService(ZK_IAdsService* service) { _adsService = service; }
  // The shop's grant service on the kept-alive "Purchase" object, or null before the creation
  // sequence made it.
  ::PurchaseService* PurchaseService() const { return _purchaseService.Get(); }
  // Does nothing; calling Instance()->Touch() forces creation.
  void Touch() {}

  // The saved player profile, or null before the game master has been created.
  static ::Profile* PlayerProfile();

  // Hands an analytics event to the transport, once the game has one.
  static void SendEvent(const std::string& name, const EventParameters& parameters = {});
  // Reports an event to both analytics paths with one call: the game-event transport above and
  // the custom-event path (which adds the scene and the window).
  static void Report(const std::string& name, const EventParameters& parameters = {});
  using EventTransport = std::function<void(const std::string&, const EventParameters&)>;
  static void SetEventTransport(EventTransport transport);

  static int GetFreeBuildingCount() { return 0; }
  static int GetNextBuildQueue() { return 0; }

  void Awake() override;
  void OnApplicationQuit() override;

  // Starts a new process's worth of state; tests call it between cases.
  static void ResetForTests();

  std::unique_ptr<::Profile> Profile; // the saved player profile; null until creation ran

  static inline bool IsApplicationQuit = false; // set when the application begins to quit

private:
  // Makes the kept-alive "Ads" object and hands its service out.
  void CreateAds();
  // Makes the kept-alive "Purchase" object and settles a grant a kill cut short.
  void CreatePurchase();

  std::shared_ptr<DataBase> _data;              // set on the template
  ZK_IAdsService* _adsService = nullptr;        // owned by the "Ads" object, which lives as long as this
  eng::Ref<::PurchaseService> _purchaseService; // on the "Purchase" object

  static inline eng::Ref<ZK_GameMaster> _instance;
  static inline bool _isInit = false; // the services were created; never cleared in a run
};
