/*
 * Makes the attribute functions callable from scripts under one table of statics.
 */
#include "combat/attributes/attribute_util.h"
#include "combat/register.h"
#include "engine/script/module.h"
#include "units/battler.h"

namespace darbi {
namespace {

// The values after a function are defaults for its last parameters: a script may leave out
// `changeVal` and `isBreakShield`, and gets 0 and false.
void BindAttributeUtil(script::Module& module) {
  module.Statics("AttributeUtil")
      .Static("GetAttribute", &AttributeUtil::GetAttribute)
      .Static("GetAttributeByHeros", &AttributeUtil::GetAttributeByHeros)
      .Static("SetAttribute", &AttributeUtil::SetAttribute, 0.0, false)
      .Static("ChangeAttribute", &AttributeUtil::ChangeAttribute, false)
      .Static("GetHeroInitAttribute", &AttributeUtil::GetHeroInitAttribute)
      .Static("IsMultAttr", &AttributeUtil::IsMultAttr)
      .Static("IsSubMultAttr", &AttributeUtil::IsSubMultAttr);
}

}  // namespace

void RegisterAttributes() { script::AddBinder(BindAttributeUtil); }

}  // namespace darbi
