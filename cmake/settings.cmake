# Build settings: keys, the magic numbers shared with the packer, and default service addresses.
# Override one with `cmake --preset release -DDARBI_<NAME>=<value>`. The code reads them from "build_settings.h".

set(darbi_settings "")

# Declares the cache variable `variable` and the constant `darbi::settings::<constant>` of the given C++ type.
macro(darbi_setting variable type constant default description)
  set(${variable} "${default}" CACHE STRING "${description}")
  if("${type}" STREQUAL "std::string_view")
    set(darbi_literal "R\"setting(${${variable}})setting\"")
  else()
    set(darbi_literal "${${variable}}")
  endif()
  string(APPEND darbi_settings "/// ${description}\ninline constexpr ${type} ${constant} = ${darbi_literal};\n")
endmacro()

darbi_setting(DARBI_BIN_XML_SCRAMBLE uint32_t kBinXmlScramble 0x5A3C96E1 "Hides the mask of a binary XML package")
darbi_setting(DARBI_APP_VERSION std::string_view kAppVersion "${PROJECT_VERSION}" "The application's version")

darbi_setting(DARBI_REQUEST_KEY_PREFIX std::string_view kRequestKeyPrefix "mu527r4z"
  "The start of every request's cipher key, shared with the game server")
darbi_setting(DARBI_KIT_GAME_ID std::string_view kKitGameId "80161" "The game's id at the account and payment kit")
darbi_setting(DARBI_PAY_AUDIT_HOST std::string_view kPayAuditHost "audit.darbi.invalid"
  "The host of the payment-audit service")
darbi_setting(DARBI_DATA_REPORT_SERVER std::string_view kDataReportServer "http://report.darbi.invalid:7474"
  "The kit's data-report service, unless the start-up configuration names another")
darbi_setting(DARBI_CUSTOMER_SERVICE_SERVER std::string_view kCustomerServiceServer "http://support.darbi.invalid:7476"
  "The customer-service server, unless the start-up configuration names another")
darbi_setting(DARBI_CUSTOMER_SERVICE_KEY std::string_view kCustomerServiceKey "sample"
  "The six ASCII characters that end every signed text, shared with the customer-service server")
darbi_setting(DARBI_CRASH_REPORT_ANDROID_ID std::string_view kCrashReportAndroidId "0000000000"
  "The Android application's id at the crash-report service")
darbi_setting(DARBI_CRASH_REPORT_IOS_ID std::string_view kCrashReportIosId "0000000000"
  "The iOS application's id there, which the Android build does not use")
darbi_setting(DARBI_LOG_SERVER std::string_view kLogServer "http://log.darbi.invalid:7778"
  "The log service, unless the start-up configuration names another")
darbi_setting(DARBI_IMAGE_SHARE_SERVER std::string_view kImageShareServer "http://share.darbi.invalid:12000"
  "The image-share server that the test panel downloads its sharing pictures from")
darbi_setting(DARBI_AD_LINK std::string_view kAdLink "ads.darbi.invalid" "The ad-link field of client log records")
darbi_setting(DARBI_AD_UNIT_ID std::string_view kAdUnitId "0000000000000000" "The advertising unit's id")

darbi_setting(DARBI_TABLE_MASK_INT_KEY int32_t kTableMaskIntKey 0x3A5C91E7
  "Scrambles the 32-bit masks in the table file, shared with the packer")
darbi_setting(DARBI_TABLE_MASK_LONG_KEY int64_t kTableMaskLongKey 0x5D2B74C1968E03FA
  "Scrambles the 64-bit masks in the table file, shared with the packer")

# The packed script file's two keys are joined from these pieces, which the packer and the reader share.
darbi_setting(DARBI_SCRIPT_FILE_MAGIC int32_t kScriptFileMagic 0x44524C41 "Marks the packed script file")
darbi_setting(DARBI_SCRIPT_KEY_PROJECT std::string_view kScriptKeyProjectName "drbi" "Script keys: a tag of 4 characters")
darbi_setting(DARBI_SCRIPT_KEY_SPLIT std::string_view kScriptKeySplitString "_" "Script keys: the separator")
darbi_setting(DARBI_SCRIPT_KEY_TYPE std::string_view kScriptKeyEncType "lua" "Script key 1: a word of 3 characters")
darbi_setting(DARBI_SCRIPT_KEY_NAME std::string_view kScriptKeyEncName "q7Vd2mXc9LrT4hBw6NzKe"
  "Script key 1: a name of 21 characters")
darbi_setting(DARBI_SCRIPT_KEY_FIRST_WORD std::string_view kScriptKeyFirstWord "moss" "Script key 2: a word of 4 characters")
darbi_setting(DARBI_SCRIPT_KEY_SUFFIX std::string_view kScriptKeyS520 "8f3" "Script key 2: a suffix of 3 characters")
darbi_setting(DARBI_SCRIPT_KEY_SECOND_WORD std::string_view kScriptKeySecondWord "fern"
  "Script key 2: another word of 4 characters")
darbi_setting(DARBI_FONT_FILE std::string_view kFontFile "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
              "The font that the darbi program draws text with")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in generated/build_settings.h @ONLY)
