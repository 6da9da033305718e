#pragma once

#include <string>

// Facebook and phone-number login, which run on the Java side. Their ends arrive as named events.

void initFaceBook();

// Ends with "fb_login_done" or "fb_login_faild".
void LoginWithFaceBook();

// Ends with "AC", or not at all.
void LoginWithPhone();

// Each keeps its first non-empty answer until the next login starts.
const std::string& GetPhoneNum();
const std::string& GetAccountId();
const std::string& GetFaceBookId();
const std::string& GetFaceBookUserName();
const std::string& GetFaceBookHeadUrl();

void ShareToFaceBook(const std::string& title, const std::string& link, const std::string& picture, int kind);
