/*
 * Holds the records of the small game as one XML text, which UseRecords joins with a test's own
 * groups and passes to LoadReference. It is a row of sibling groups without a common root, so more
 * groups can simply be appended. Records refer to each other by id: "initial" names the system,
 * tanks and tutorial records, "tanks" names the reward "idle_sc", and that names the currency
 * "sc". Before an id is renamed or removed, look for the records here, in MetaRecords and in the
 * tests that name it.
 */
#include "support/rules/rules_test.h"

namespace Tav::Kel {

// Many numbers depend on each other. The start hc=10 pays for "coins" exactly, or for "owl" with 2
// left, while sc=100 falls short of the 150 for "heavy". Wins of mission_1 and mission_2 give 50 +
// 60 = 110 exp, past the 100 of level 2, which neither reaches alone. In "idle_sc", 28800 / 3600 =
// 8 intervals of 10 make the limit of 80. Levels, missions, arenas and cards stand out of order,
// so code that relies on text order instead of their fields gives other results. mission_1 and
// versus_1 share index 1 and differ in missionType.
const char* const SmallGameRecords = R"(
<records refClass="InitialRef">
  <record id="initial" currencies="sc=100,hc=10,energy=10" scooterId="scout" currencyStar="star"
          currencySc="sc" currencyHc="hc" currencyScrap="scrap" currencyEnergy="energy"
          energyCvaReward="energy=5" doubleRewardsPerDay="2" systemConfigRef="system" tanksConfigRef="tanks"
          tutorialConfigRef="tutorial"/>
</records>
<records refClass="SystemConfigRef"><record id="system" awaitMatchResultTimeout="60"/></records>
<records refClass="TanksConfigRef"><record id="tanks" afkRewards="idle_sc" maxAfkTimeSec="28800"/></records>
<records refClass="CommonRef">
  <record id="id_default_nickname" value="Rookie"/>
  <record id="id_nickname_chars" value="@€"/>
  <record id="id_rating_gap" value="50"/>
</records>
<records refClass="CountryCodeRef"><record id="other" code="O1"/><record id="norway" code="NO"/></records>

<records refClass="CurrencyRef">
  <record id="sc"/><record id="hc"/><record id="exp"/><record id="star"/><record id="scrap"/>
  <record id="energy" interval="300" countPerInterval="1" limit="10"/>
</records>
<records refClass="AfkRewardRef">
  <record id="idle_sc" rewardRef="sc" interval="3600" countPerInterval="10" limit="80"/>
</records>
<records refClass="PlayerLvlRef">
  <record id="level_2" level="2" experience="100"/>
  <record id="level_1" level="1" experience="0"/>
  <record id="level_3" level="3" experience="300"/>
</records>

<records refClass="VehicleRef">
  <record id="scout" order="1"/>
  <record id="heavy" order="4" price="sc=150"/>
  <record id="prize" order="2" unlockMission="2"/>
  <record id="veteran" order="3" unlockLvl="2"/>
  <record id="bot_only" order="9"/>
</records>
<records refClass="VehicleUpgradeRef">
  <record id="scout_1" scooterId="scout" level="1"/><record id="scout_2" scooterId="scout" level="2"/>
</records>
<records refClass="PetRef"><record id="owl" price="hc=8"/><record id="moth"/></records>

<records refClass="TrackRef"><record id="yard" useForMatchmaking="true"/><record id="pit"/></records>
<records refClass="MissionRef">
  <record id="mission_0" index="0"/>
  <record id="mission_2" index="2" rewardsWin="sc=30,exp=60" rewardsWinSecond="" startPrice="energy=2"/>
  <record id="mission_1" index="1" rewardsWin="sc=20,exp=50" rewardsWinSecond="sc=5" rewardsLose="sc=1"
          startPrice="energy=2"/>
  <record id="mission_3" index="3"/>
  <record id="versus_1" index="1" missionType="Versus" rewardsWin="scrap=10" rewardsLose="scrap=1"/>
</records>
<records refClass="RegionRef">
  <record id="region" missions="mission_1,mission_2,mission_3" milestones="milestone_1,milestone_2"
          startPrice="energy=3"/>
</records>
<records refClass="RegionMilestoneRef">
  <record id="milestone_1" index="1" mission="mission_2" rewards="hc=5"/>
  <record id="milestone_2" index="2" mission="mission_3" rewards="hc=20"/>
</records>

<records refClass="ArenaRef">
  <record id="bronze" level="1" rating="0" track="pit,yard" rewardId="scrap" rewardFirst="4" rewardSecond="2"
          rewardDailyLimit="2"/>
  <record id="gold" level="3" rating="800" track="pit" rewardId="scrap"/>
  <record id="silver" level="2" rating="400" track="yard" rewardId="scrap" rewardFirst="9" rewardDailyLimit="2"/>
</records>
<records refClass="MatchmakingRewardsRef">
  <record id="rating" base_rank_place_1="30" base_rank_place_2="10" base_rank_place_3="-15" coef_average="10"
          rating_gap="5"/>
</records>

<records refClass="CardRarityRef"><record id="rare" sortIndex="1"/><record id="common" sortIndex="0"/></records>
<records refClass="CardRef">
  <record id="c3" rarityRef="common" order="3"/>
  <record id="c1" rarityRef="common" order="1"/>
  <record id="c2" rarityRef="common" order="2"/>
  <record id="r1" rarityRef="rare"/>
  <record id="r2" rarityRef="rare"/>
  <record id="r3" rarityRef="rare" arena="2"/>
  <record id="cannon"/>
</records>
<records refClass="ChestDropRef">
  <record id="loot" currency1="sc" currencyChance1="1" currencyMin1="100" currencyMax1="200"
          currency2="hc" currencyChance2="0.5" currencyMin2="5" currencyMax2="5"
          dropCount="4" dropRarity1="20" dropRarity2="2.4" dropRarity3="1" fixedReward="exp=1,sc=7"/>
</records>
<records refClass="ChestRef"><record id="chest" dropRef="loot"/></records>
<records refClass="StoreItemSoftCurrencyRef"><record id="coins" price="hc=10" reward="sc=500"/></records>
<records refClass="IapRef">
  <record id="bundle" productId="store.bundle" defaultPrice="4.99" reward="chest=3,scrap=40"/>
</records>

<records refClass="TutorialConfigRef">
  <record id="tutorial" gameplay1StepRef="drive" gameplay2StepRef="shoot" gameplay3StepRef="win"
          useCardStepRef="use_card" changeNicknameStepRef="nickname" leagueProgressionStepRef="league"
          selectScooterStepRef="select" selectScooterRef="veteran"/>
</records>
<records refClass="TutorialGameplayStepRef">
  <record id="drive" trackID="mission_0" tutorialReward="hc=2,sc=-30" hiddenTutorialReward="exp=5"/>
  <record id="shoot"/><record id="win"/>
</records>
<records refClass="TutorialMetaStepRef">
  <record id="use_card"/><record id="nickname"/><record id="league"/><record id="select"/>
</records>)";

}  // namespace Tav::Kel
