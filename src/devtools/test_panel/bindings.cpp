/*
 * Registers the test panel, its camera panel and the auto-play driver as components and exposes
 * them to scripts. The panel's bound functions include sharing and payment handlers that its own
 * button wiring does not connect.
 */
#include "devtools/register.h"
#include "devtools/test_panel/test_layer.h"
#include "devtools/test_panel/we_test_ctrl.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindTestPanel(script::Module& module) {
  module.Class<TestLayer, Component>("TestLayer")
      .Method("Init", &TestLayer::Init)
      .Method("InitPrefs", &TestLayer::InitPrefs)
      .Method("CloseBtnEvent", &TestLayer::CloseBtnEvent)
      .Method("OnShareUrl", &TestLayer::OnShareUrl)
      .Method("OnShareScreen", &TestLayer::OnShareScreen)
      .Method("OnShareWebView", &TestLayer::OnShareWebView)
      .Method("OnTestPay", &TestLayer::OnTestPay);
  module.Class<TestCameraPanel, Component>("TestCameraPanel").Method("OnConfirm", &TestCameraPanel::OnConfirm);
  // Bound without members: scripts get the type, with just what `Component` offers.
  module.Class<WeTestCtrl, Component>("WeTestCtrl");
}

}  // namespace

void RegisterTestPanel() {
  RegisterComponent<TestLayer>("TestLayer");
  RegisterComponent<TestCameraPanel>("TestCameraPanel");
  RegisterComponent<WeTestCtrl>("WeTestCtrl");
  script::AddBinder(BindTestPanel);
}

}  // namespace darbi
