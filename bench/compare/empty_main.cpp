// The smallest process a C++ program can be: what starting and ending one costs.
int main() {
  return 0;
}
