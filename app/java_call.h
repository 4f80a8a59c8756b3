#pragma once
// One static void Java method call: look it up through the engine's JNI utility, call it, delete the
// class reference. A missing class or method leaves it without effect (the utility logs it).

void call_static_void(const char* class_path, const char* method, const char* signature);
void call_static_void(const char* class_path, const char* method, const char* signature, int argument);
