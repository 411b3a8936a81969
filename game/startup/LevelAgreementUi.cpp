/*
 * Answers the agreement panel's buttons. OK moves on, stores the acceptance and tells the ads
 * service of the consent, while both links open the same privacy policy.
 */
#include "game/startup/LevelAgreementUi.h"

#include "engine/core/Registry.h"
#include "engine/platform/Links.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/Settings.h"
#include "game/persistence/PrefsStorage.h"
#include "game/services/AdsService.h"
#include "game/startup/LevelMasterAgreement.h"

ENG_REGISTER_COMPONENT(LevelAgreementUi);

void LevelAgreementUi::OnClickOk() {
  if (LevelMasterAgreement* master = LevelMasterAgreement::Instance())
    master->Continue();
  // Stored even when no controller was found. Later starts read this flag to pass over the
  // agreement.
  PrefsStorage::Save(PrefsType::Agreement, true);
  if (ZK_GameMaster::HasInstance())
    if (ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService())
      ads->SetUserConsent(true);
}

void LevelAgreementUi::OnClickPP() { OpenPrivacyPolicy(); }
void LevelAgreementUi::OnClickUA() { OpenPrivacyPolicy(); }

void LevelAgreementUi::OpenPrivacyPolicy() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  // Without a game master, its data or the settings, a link click does nothing.
  if (!master || !master->Data())
    return;
  if (auto settings = master->Data()->LoadData<Settings>())
    eng::Links::Open(settings->PrivacyPolicyUrl());
}
