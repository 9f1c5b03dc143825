# The standard set's "N" as gnuplot draws it: F(x) = x, G(x) = (x + 2)(3x + 4)(5x) and
# H = F + G over the same window, at the same 26 samples, with a line at every whole number
# and a tick at every tenth, on a 640 x 350 picture.
set terminal png size 640,350
set output "x.png"
set samples 26
set xrange [-9.999:9.999]
set yrange [-6.923:6.923]
set xtics 1
set ytics 1
set mxtics 10
set mytics 10
set grid xtics ytics
unset key
plot x, (x + 2) * (3 * x + 4) * (5 * x), x + (x + 2) * (3 * x + 4) * (5 * x)
