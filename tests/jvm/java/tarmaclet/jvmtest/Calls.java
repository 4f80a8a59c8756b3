package tarmaclet.jvmtest;

import java.util.ArrayList;
import java.util.List;

// What the host's stand-in classes were called with, in order. Each entry names the class, method and
// descriptor of the frame that recorded it, as the VM resolved them, so a stand-in cannot misreport.
public final class Calls {
  private static final List<String> calls = new ArrayList<>();
  private static final StackWalker walker = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);
  // The next recorded call throws, as a host method may.
  private static boolean throwNext = false;

  private Calls() {}

  // "class/path|method|descriptor|argument" for the calling method; the argument is empty for none.
  public static void record(String argument) {
    add(argument);
  }

  public static void record() {
    add("");
  }

  private static synchronized void add(String argument) {
    // Skips this frame and record's: the stand-in's method is next.
    StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(2).findFirst()).orElseThrow();
    String classPath = caller.getDeclaringClass().getName().replace('.', '/');
    calls.add(classPath + "|" + caller.getMethodName() + "|" + caller.getDescriptor() + "|" + argument);
    if (throwNext) {
      throwNext = false;
      throw new IllegalStateException("thrown by the host on purpose");
    }
  }

  // Everything recorded so far, one entry a line; the record starts afresh.
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  public static synchronized void throwOnNextCall() {
    throwNext = true;
  }
}
