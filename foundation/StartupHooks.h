#pragma once
// What the start-up sequence calls in services that live in other libraries.
// Each library fills its slots when the game is set up; an empty slot means the
// service has not landed yet: the step still logs its lines and goes on at once.
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace foundation {

// The targeting record handed to the ads library at start-up.
struct AdTargeting {
  int UserAge = 0;  // 0: not given
  bool hasIsUnderAgeOfConsent = false;
  bool IsUnderAgeOfConsent = false;
  bool hasTagForChildDirectedTreatment = false;
  bool TagForChildDirectedTreatment = false;
  bool HasAdTargetingConsent = false;  // the player allowed targeted ads
};

struct StartupHooks {
  // Language and network (first frame, connection wait).
  std::function<std::string()> deviceLanguage;  // English name; empty: "English"
  std::function<void(const std::string& code)> switchLanguage;
  std::function<void()> networkStateInit;
  std::function<bool()> isConnected;  // empty: the platform's connectivity

  // New-version check and popups.
  std::function<void(const std::string& body)> showNewAppVersionPopup;
  std::function<bool()> isPopupActive;

  // Age gate and consent.
  std::function<int()> privacyAge;  // 0 when no age is stored
  std::function<bool()> privacyAdTargeting;
  std::function<int()> privacyAgeOfConsent;

  // Ads.
  std::function<engine::Routine()> updateRemoteSettingsForAds;
  std::function<engine::Routine(AdTargeting)> initializeAds;
  std::function<void()> addAdEntryCount;
  std::function<bool()> shouldWaitForEntryAd;

  // Services, in the order the start-up initialises them.
  std::function<void()> initAttribution;
  std::function<void()> initSocialLogin;
  std::function<void()> initEquipment;
  std::function<engine::Routine()> initLeagues;
  std::function<void()> initDinos;
  std::function<void()> initShop;
  std::function<void()> initAdManager;
  std::function<void()> initFirestore;
  std::function<engine::Routine()> initSeasonPass;
  std::function<engine::Routine()> initDailyTasks;
  std::function<void()> initActiveHero;
  std::function<void()> initAchievements;
  std::function<void()> initRater;  // must add one game session
  std::function<void()> initNotifications;
  std::function<void()> initAnalytics;
  std::function<void()> initContentLock;
  std::function<void()> initAudio;
};

// The process-wide slots.
StartupHooks& Startup();

}  // namespace foundation
