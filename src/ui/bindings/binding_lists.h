#pragma once

#include "ui/bindings/common.h"
#include "ui/bindings/fight_view.h"
#include "ui/bindings/guide_pages.h"

namespace darbi {

using CommonBindings =
    BindingList<FUI_BG_Animation, FUI_BG_Animation_2, FUI_BG_Animation_3, FUI_LoadingView, FUI_TipsWindow,
                FUI_Agree_Btn_1, FUI_BG_Black, FUI_BuyButton, FUI_ConfirmView, FUI_ConfirmWindow, FUI_Disagree_Btn_2,
                FUI_Guide_movie, FUI_GuideView, FUI_Notice_2View, FUI_Notice_2Window, FUI_NoticeView, FUI_NoticeWindow,
                FUI_papaw, FUI_plane, FUI_plane_1, FUI_plane_2, FUI_Text_1>;

/// `FUI_Mecha_Btn` is last on purpose: it shares its identifier with `FUI_SkillBtn_jijia`, and must be the one that
/// holds.
using FightBindings = BindingList<
    FUI_Ability, FUI_ADloadingView, FUI_Alarm, FUI_Alarm_1, FUI_Alarm_2, FUI_Alarm_3, FUI_Alarm_4, FUI_AllHeroBlood,
    FUI_ArrowGuide, FUI_ArrowGuide_Moster, FUI_ArticleTipsBar, FUI_Avatar, FUI_BloodMask, FUI_BossBlood,
    FUI_BossBlood_Damaged_1, FUI_BossBlood_EmptyLight, FUI_BossBlood_EmptyLight_part_1, FUI_BossBlood_EmptyLight_part_2,
    FUI_BossBlood_EmptyLight_part_3, FUI_BossBlood_EmptyLight_part_5, FUI_BossBloodDamage_Green,
    FUI_BossBloodDamage_Red, FUI_BossBloodDamage_White, FUI_BossBloodDamageCrit, FUI_BossDamage, FUI_Bt_Article_1,
    FUI_BuffClock, FUI_closeButton, FUI_Damage_Btn, FUI_DetailView, FUI_dragArea, FUI_Dungeon, FUI_End_Btn,
    FUI_End_star, FUI_EnergyBtn, FUI_FightGuideView, FUI_FightView, FUI_GudieTips, FUI_GuideView_1, FUI_GuideView_2,
    FUI_GuideView_3, FUI_GuideView_4, FUI_hand_Button_1, FUI_hand_Button_2, FUI_HeroBlood, FUI_home_Button,
    FUI_Joystick, FUI_MapProgress, FUI_MonsterBlood, FUI_MonsterBloodmask, FUI_MonsterKill, FUI_MonsterKill_1,
    FUI_MonsterKill_2, FUI_MonsterKill_3, FUI_MonsterProgress, FUI_MonsterProgressLight,
    FUI_MonsterProgressLight_Part_1, FUI_MonsterProgressLight_part_2, FUI_ObrainArticleView, FUI_PickupProgress,
    FUI_Play_Button, FUI_PropIcon, FUI_PropItem, FUI_PropItem3, FUI_PropItem4, FUI_Quantity, FUI_Reaurge2Button_1,
    FUI_Reaurge2Button_2, FUI_ReaurgeButton_1, FUI_ReaurgeView, FUI_ReaurgeWindows, FUI_RedAlarm, FUI_RexeiveButton,
    FUI_RexeiveButton_2, FUI_SelectArticleView, FUI_SelectArticleView2, FUI_SelectArticleView3, FUI_SelectPropTips,
    FUI_SelectPropView, FUI_ShieldMask, FUI_ShowSkillBtnLight, FUI_SkillBtn, FUI_SkillBtn_Auto, FUI_SkillBtn_heroicon,
    FUI_SkillBtn_jijia, FUI_SkillBtn_jijiaicon, FUI_SkillBuff, FUI_Sound_Button, FUI_Sound_Button2, FUI_text_Pass,
    FUI_text_Victory, FUI_TimeOverTips, FUI_TouchProgress, FUI_UltmateSkill, FUI_Mecha_Btn>;

}  // namespace darbi
